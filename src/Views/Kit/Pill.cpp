/*
 * Draws a short text in a capsule. The capsule is filled with the tint at low opacity, and the
 * text is centred in the full tint. Sizing and drawing are static so that table delegates can
 * reuse them. The widget only holds the text, tint and font, and passes them to those functions.
 */
#include "Views/Kit/Pill.h"

#include "Views/Kit/Painting.h"

#include <QPainter>

namespace tallyfold::style {

Pill::Pill(const QString& text, Tint tint, QWidget* parent)
    : QWidget(parent), text_(text), tint_(tint), font_(style::font(TextStyle::caption2, QFont::DemiBold)) {
    // With a fixed policy, the widget is always sized to sizeFor's result.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(text);
}

void Pill::setText(const QString& text) {
    text_ = text;
    setAccessibleName(text);
    // A new text changes the width, so layouts are asked for the size hint again.
    updateGeometry();
    update();
}

void Pill::setTint(Tint tint) {
    tint_ = tint;
    update();
}

void Pill::setFont(TextStyle style, QFont::Weight weight) {
    font_ = style::font(style, weight);
    updateGeometry();
    update();
}

QSize Pill::sizeHint() const {
    return sizeFor(text_, font_);
}

QSize Pill::sizeFor(const QString& text, const QFont& font) {
    const QFontMetrics metrics(font);
    // The text gets 7 pixels of padding on each side and 2 above and below; for example, text 40
    // pixels wide gives a pill 54 pixels wide.
    return {metrics.horizontalAdvance(text) + 14, metrics.height() + 4};
}

void Pill::paint(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font, Tint tint,
                 const QPalette& palette) {
    const QColor ink = color(tint, palette);
    // The capsule is the ink at 15 % of its alpha, with no border.
    paintCapsule(painter, rect, withOpacity(ink, fillOpacity), Qt::transparent);
    painter.save();
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(rect, Qt::AlignCenter, text);
    painter.restore();
}

void Pill::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Drawn with the widget's own palette, so the tint follows the palette this widget has.
    paint(painter, rect(), text_, font_, tint_, palette());
}

} // namespace tallyfold::style
