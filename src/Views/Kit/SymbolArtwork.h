#pragma once

#include <QPainterPath>
#include <string_view>

namespace tallyfold::icons {

// The side of the square that drawn symbols are laid out in.
inline constexpr qreal artworkSide = 24;

// The program's own drawing of a symbol that icon themes do not draw
// faithfully: one shape in an artworkSide square, to be filled in one colour,
// its glyphs (the check, the "!", the "?") cut out of it so they show
// whatever lies behind, whatever colour the shape is tinted. Empty for a
// symbol left to the icon theme.
QPainterPath artwork(std::string_view symbolName);

} // namespace tallyfold::icons
