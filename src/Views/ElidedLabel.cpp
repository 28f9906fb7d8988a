/*
 * Keeps the untruncated text apart from the shown text and elides it again to the contents width
 * whenever the text or the size changes; the size hints ask for the full text's width but allow
 * shrinking to zero.
 */
#include "Views/ElidedLabel.h"

#include <QFontMetrics>

namespace tallyfold {

ElidedLabel::ElidedLabel(const QFont& font, style::Tint tint, Qt::TextElideMode mode, QWidget* parent)
    : style::Label(QString(), font, tint, parent), mode_(mode) {
    // An ignored horizontal policy lets layouts squeeze the label below its text width, which is
    // what makes eliding happen.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void ElidedLabel::setFullText(const QString& text) {
    fullText_ = text;
    setToolTip(text);
    setAccessibleName(text);
    updateGeometry();
    elide();
}

QSize ElidedLabel::sizeHint() const {
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(fullText_), metrics.height()};
}

QSize ElidedLabel::minimumSizeHint() const {
    return {0, QFontMetrics(font()).height()};
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
    style::Label::resizeEvent(event);
    elide();
}

void ElidedLabel::elide() {
    setText(QFontMetrics(font()).elidedText(fullText_, mode_, contentsRect().width()));
}

} // namespace tallyfold
