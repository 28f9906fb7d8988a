#pragma once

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

} // namespace tallyfold::icons
