/*
 * Draws the kit's basic shapes with antialiasing. Each call saves and restores the painter, so
 * pen, brush and hints do not leak to the caller. Capsules are rounded rectangles with a radius of
 * half their height. Shadows are stacked rings of translucent black.
 */
#include "Views/Kit/Painting.h"

#include "Views/Kit/Colours.h"

#include <QPainter>
#include <algorithm>

namespace tallyfold::style {

void paintShadow(QPainter& painter, const QRectF& shape, qreal radius, double opacity, qreal blur,
                 QPointF offset) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Nested rings, each a little larger and fainter; where they overlap the
    // shade adds up to about `opacity` next to the shape.
    const int rings = std::max(1, static_cast<int>(blur));
    // The largest, faintest ring is painted first, and smaller rings layer over it towards the
    // shape.
    for (int ring = rings; ring >= 1; --ring) {
        const double falloff = 1.0 - static_cast<double>(ring - 1) / rings;
        // With blur 4 and opacity 0.2, ring 4 has falloff 0.25 and alpha 0.025, while ring 1 has
        // falloff 1 and alpha 0.1.
        painter.setBrush(withOpacity(Qt::black, opacity * 2.0 * falloff / rings));
        const qreal grow = ring;
        painter.drawRoundedRect(shape.translated(offset).adjusted(-grow, -grow, grow, grow), radius + grow,
                                radius + grow);
    }
    painter.restore();
}

void paintRoundedRect(QPainter& painter, const QRectF& rect, qreal radius, const QColor& fill,
                      const QColor& border) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // A pen is centred on the path, so insetting by half a hairline keeps the whole stroke inside
    // rect.
    const QRectF inside = rect.adjusted(hairline / 2, hairline / 2, -hairline / 2, -hairline / 2);
    // A fully transparent border draws no pen at all.
    painter.setPen(border.alpha() > 0 ? QPen(border, hairline) : Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(inside, radius, radius);
    painter.restore();
}

void paintCapsule(QPainter& painter, const QRectF& rect, const QColor& fill, const QColor& border) {
    paintRoundedRect(painter, rect, rect.height() / 2, fill, border);
}

} // namespace tallyfold::style
