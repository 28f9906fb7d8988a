/*
 * Paints a rounded card. Its fill comes from the palette background role chosen at construction,
 * unless an explicit colour set later overrides it. Its hairline border is the palette's text
 * colour faded by the given opacity. Both are read from the palette at each paint, so a palette
 * change shows on the next repaint.
 */
#include "Views/Kit/Card.h"

#include "Views/Kit/Colours.h"
#include "Views/Kit/Painting.h"

#include <QPainter>

namespace tallyfold::style {

Card::Card(qreal radius, Fill fill, double borderOpacity, QWidget* parent)
    : QWidget(parent), radius_(radius), fill_(fill), borderOpacity_(borderOpacity) {}

void Card::setFillColor(std::optional<QColor> colour) {
    fillColor_ = colour;
    update();
}

void Card::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPalette& pal = palette();
    // Fill::none keeps this transparent, so only the border is drawn unless an override colour is
    // set.
    QColor fill = Qt::transparent;
    switch (fill_) {
    case Fill::window:
        fill = windowBackground(pal);
        break;
    case Fill::control:
        fill = controlBackground(pal);
        break;
    case Fill::text:
        fill = textBackground(pal);
        break;
    case Fill::none:
        break;
    }
    // withOpacity multiplies the text colour's alpha; with opaque text and the default 0.08, the
    // border alpha is about 20 of 255. A border opacity of 0 leaves an alpha of 0, so
    // paintRoundedRect draws no outline.
    paintRoundedRect(painter, rect(), radius_, fillColor_.value_or(fill),
                     withOpacity(color(Tint::primary, pal), borderOpacity_));
}

} // namespace tallyfold::style
