/*
 * Pairs a bare QCheckBox with a word-wrapping QLabel in one row. An event filter on the label
 * forwards left clicks to the box, and the focus proxy sends keyboard focus and tab order to the
 * box.
 */
#include "Views/Feedback/WrappingCheckBox.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

namespace tallyfold::style {

WrappingCheckBox::WrappingCheckBox(const QString& text, const QFont& font, QWidget* parent)
    : QWidget(parent), box_(new QCheckBox(this)), title_(new QLabel(text, this)) {
    // The box itself carries no text, so the title is given to it as its accessible name.
    box_->setAccessibleName(text);
    title_->setFont(font);
    title_->setWordWrap(true);
    title_->installEventFilter(this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(box_, 0, Qt::AlignTop);
    row->addWidget(title_, 1);
    setFocusProxy(box_);
}

bool WrappingCheckBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == title_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && box_->isEnabled()) {
        // click() toggles the box and emits its signals just like a real click; returning true
        // consumes the release.
        box_->click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tallyfold::style
