#pragma once

#include <QColor>
#include <QIcon>
#include <string_view>

// The symbols the windows name, drawn from the desktop's icon theme.
namespace tallyfold::icons {

// Makes the installed theme the fallback, so a desktop without a theme of
// its own (and the offscreen platform) still finds every icon.
void installFallbackTheme();

// The theme icon for a symbol name such as "doc.badge.plus"; a null icon when
// the symbol has no match, so a button shows its text alone.
QIcon icon(std::string_view symbolName);

// The symbol redrawn in one colour. The theme draws its monochrome symbols in
// a dark ink whatever the palette, so a view that tints a symbol (or shows it
// on a dark palette) draws it through here; null when the symbol has no match.
QIcon tinted(std::string_view symbolName, const QColor& colour);

} // namespace tallyfold::icons
