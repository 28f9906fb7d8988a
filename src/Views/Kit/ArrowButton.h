#pragma once

#include <QString>
#include <Qt>

class QToolButton;
class QWidget;

namespace tallyfold {

// A small arrow button that repeats while it is held, for the mouse only:
// the widget it steps takes the focus and the keys. Its name is its tooltip.
QToolButton* makeArrowButton(Qt::ArrowType arrow, const QString& name, QWidget* parent);

} // namespace tallyfold
