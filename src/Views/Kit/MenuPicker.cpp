/*
 * Ignores wheel events, so Qt hands them on to the parent widget, which scrolls, and the current
 * choice stays unchanged.
 */
#include "Views/Kit/MenuPicker.h"

#include <QWheelEvent>

namespace tallyfold {

void MenuPicker::wheelEvent(QWheelEvent* event) {
    event->ignore();
}

} // namespace tallyfold
