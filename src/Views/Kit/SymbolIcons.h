#pragma once

#include "Views/Kit/Symbol.h"

#include <QIcon>

// Where each symbol's shape comes from: the desktop's icon theme where its
// icon reads as the symbol does, the program's own artwork where none does.
namespace tallyfold::icons {

// Makes the installed theme the fallback, so a desktop without a theme of
// its own (and the offscreen platform) still finds every icon.
void installFallbackTheme();

// The symbol's shape in the artwork's own colours; a null icon when the
// theme has none of its names, so a button shows its text alone. Filled
// symbols have their glyphs cut out, so they stay visible however the icon is
// tinted (TintedSymbols.h).
QIcon icon(Symbol symbol);

} // namespace tallyfold::icons
