/*
 * Paints the widget's whole rect as a rounded card in its tint. The colour is resolved against the
 * current palette on every paint.
 */
#include "Views/Feedback/TintedCard.h"

#include "Views/Kit/Painting.h"

#include <QPainter>

namespace tallyfold::style {

TintedCard::TintedCard(Tint tint, qreal radius, QWidget* parent)
    : QWidget(parent), tint_(tint), radius_(radius) {}

void TintedCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor ink = color(tint_, palette());
    paintRoundedRect(painter, rect(), radius_, withOpacity(ink, 0.12), withOpacity(ink, 0.3));
}

} // namespace tallyfold::style
