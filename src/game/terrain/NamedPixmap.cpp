#include "game/terrain/NamedPixmap.h"

void NamedPixmap::draw(QPainter&, float, float, float) {}

int NamedPixmap::width() const { return 0; }

int NamedPixmap::height() const { return 0; }
