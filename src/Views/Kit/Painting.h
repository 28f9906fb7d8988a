#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>

class QPainter;

// The shapes the windows draw: cards and capsules with their hairline
// borders, and the soft shadow under floating surfaces.
namespace tallyfold::style {

// The 0.75-pixel outline of cards, capsules and the overlay card.
inline constexpr qreal hairline = 0.75;

// A rounded rectangle filled with `fill` and outlined by a hairline of
// `border`; the outline is kept inside `rect`.
void paintRoundedRect(QPainter& painter, const QRectF& rect, qreal radius, const QColor& fill,
                      const QColor& border);
// A capsule: a rounded rectangle whose radius is half its height.
void paintCapsule(QPainter& painter, const QRectF& rect, const QColor& fill, const QColor& border);

// A soft shadow of black at `opacity` under a rounded shape, fading out over
// `blur` pixels and moved by `offset`. Paint it before the shape; the widget
// needs `blur` pixels of margin around the shape.
void paintShadow(QPainter& painter, const QRectF& shape, qreal radius, double opacity, qreal blur,
                 QPointF offset);

} // namespace tallyfold::style
