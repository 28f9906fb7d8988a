#pragma once

#include <QIcon>
#include <QPalette>
#include <string_view>

// The symbols the windows name: the desktop's icon theme where its icon reads
// as the symbol does, the program's own artwork where none does.
namespace tallyfold::icons {

// Makes the installed theme the fallback, so a desktop without a theme of
// its own (and the offscreen platform) still finds every icon.
void installFallbackTheme();

// The icon for a symbol name such as "doc.badge.plus"; a null icon when the
// symbol has no match, so a button shows its text alone. Filled symbols have
// their glyphs cut out, so they stay visible however the icon is tinted.
QIcon icon(std::string_view symbolName);

// The same icon drawn in one colour of the application's palette, read when
// it is painted: a symbol stays readable on dark palettes whatever colours
// the theme's artwork has. Disabled icons take the disabled text colour.
QIcon icon(std::string_view symbolName, QPalette::ColorRole ink);

// The icon's shape filled with one colour, its own colours given up.
QPixmap tinted(QPixmap pixmap, const QColor& colour);

} // namespace tallyfold::icons
