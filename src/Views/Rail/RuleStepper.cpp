/*
 * Shows a formatted integer with down and up buttons, and moves it by steps clamped into a Range
 * without overflowing. setValue stores the value and redraws it through textOf_ without emitting
 * anything. step is the only path that emits stepped, and only when steppedValue actually changes
 * the value.
 */
#include "Views/Rail/RuleStepper.h"

#include "Views/Kit/ArrowButton.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>
#include <algorithm>

namespace tallyfold {

RuleStepper::RuleStepper(TextOf textOf, Range range, QWidget* parent)
    : QWidget(parent), textOf_(std::move(textOf)), range_(range), text_(new QLabel(this)),
      down_(makeArrowButton(Qt::DownArrow, tr("Decrement"), this)),
      up_(makeArrowButton(Qt::UpArrow, tr("Increment"), this)) {
    // The stepper itself takes the focus and the arrow keys: one stop in the tab order.
    setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(text_);
    layout->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(0);
    buttons->addWidget(down_);
    buttons->addWidget(up_);
    layout->addLayout(buttons);
    connect(down_, &QToolButton::clicked, this, &RuleStepper::stepDown);
    connect(up_, &QToolButton::clicked, this, &RuleStepper::stepUp);
    refreshText();
}

void RuleStepper::setValue(int64_t value) {
    value_ = value;
    refreshText();
}

QString RuleStepper::text() const {
    return text_->text();
}

void RuleStepper::refreshText() {
    const QString text = textOf_(value_);
    text_->setText(text);
    // The accessible name is the shown text, so assistive tools read out the value.
    setAccessibleName(text);
}

void RuleStepper::setTextFont(const QFont& font) {
    text_->setFont(font);
}

void RuleStepper::stepUp() {
    step(+1);
}

void RuleStepper::stepDown() {
    step(-1);
}

// With {0, 5, 1}, 7 stepped down gives 5 and -3 stepped up gives 0. With {0, 500, 5}, 498 stepped
// up gives 500, because only 2 remains before the maximum. 500 stepped up stays 500.
int64_t RuleStepper::steppedValue(int64_t value, int direction, Range range) {
    if (direction > 0) {
        if (value < range.minimum) {
            return range.minimum;
        }
        // Written so that no addition can overflow near the integer limits.
        return value >= range.maximum || range.maximum - value < range.step ? std::max(value, range.maximum)
                                                                            : value + range.step;
    }
    if (value > range.maximum) {
        return range.maximum;
    }
    // Mirrors the upward case. With step 5, 3 stepped down gives 0. Below the minimum, -2 stepped
    // down stays -2, because min(-2, 0) is -2.
    return value <= range.minimum || value - range.minimum < range.step ? std::min(value, range.minimum)
                                                                        : value - range.step;
}

void RuleStepper::step(int direction) {
    const int64_t next = steppedValue(value_, direction, range_);
    // An unchanged value, such as a step at an edge, emits nothing.
    if (next == value_) {
        return;
    }
    setValue(next);
    emit stepped(next);
}

// Other keys go to QWidget, so focus keys keep working.
void RuleStepper::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Up:
        stepUp();
        break;
    case Qt::Key_Down:
        stepDown();
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

} // namespace tallyfold
