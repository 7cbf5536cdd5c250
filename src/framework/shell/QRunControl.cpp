/*
 * Keeps the registered control as a plain pointer, null until set.
 */
#include "framework/shell/QRunControl.h"

namespace {

QRunControl* activeControl = nullptr;

}  // namespace

QRunControl* QRunControl::active() { return activeControl; }

void QRunControl::setActive(QRunControl* control) { activeControl = control; }
