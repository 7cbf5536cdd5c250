#include "game/objects/AirplaneObj.h"
#include "game/objects/Obj.h"
#include "game/objects/ShooterObj.h"

// Drawing waits for the painter's bitmap operations.
void Obj::draw(QPainter&, float, float) {}
void ShooterObj::draw(QPainter& painter, float x, float y) { Obj::draw(painter, x, y); }
void AirplaneObj::draw(QPainter&, float, float) {}
