#pragma once

#include "Views/Kit/Colours.h"
#include "Views/Kit/Symbol.h"

#include <QIcon>
#include <QPalette>
#include <QPixmap>
#include <variant>

// Symbols and icons drawn in one colour, the way text is: a symbol stays
// readable on dark palettes whatever colours the theme's artwork has.
namespace tallyfold::style {

// The shape filled with `ink`, its own colours given up. The white glyph of a
// badge-like theme icon takes `glyph` instead.
QPixmap tinted(const QPixmap& shape, const QColor& ink, const QColor& glyph = Qt::white);

// The symbol at `size` in `ink`, such as the match kinds' symbols in table
// cells; a null pixmap when the symbol has no icon.
QPixmap symbolPixmap(Symbol symbol, QSize size, const QColor& ink, qreal devicePixelRatio = 1,
                     const QColor& glyph = Qt::white);

// What a symbol icon is drawn in: a tint, or a role of the palette.
using Ink = std::variant<Tint, QPalette::ColorRole>;

// The symbol as an icon drawn in `ink` of the application's palette as it is
// when the icon is painted, so it follows a change from light to dark by
// itself. Disabled, a palette role gives way to the disabled text colour; a
// tint has no disabled variant, so the style greys it as it greys any icon.
// A null icon when the symbol has none.
QIcon symbolIcon(Symbol symbol, Ink ink);

} // namespace tallyfold::style
