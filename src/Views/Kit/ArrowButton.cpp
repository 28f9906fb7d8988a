/*
 * Creates a tool button showing an arrow that repeats while held, never takes focus, and uses its
 * name as tooltip and accessible name.
 */
#include "Views/Kit/ArrowButton.h"

#include <QToolButton>

namespace tallyfold {

QToolButton* makeArrowButton(Qt::ArrowType arrow, const QString& name, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAccessibleName(name);
    button->setToolTip(name);
    return button;
}

} // namespace tallyfold
