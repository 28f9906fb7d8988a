#pragma once

#include <QFont>

// The text styles the windows share, relative to the application font so a
// larger desktop font scales them all. Sizes are device-independent pixels.
namespace tallyfold::style {

enum class TextStyle { body, headline, callout, caption, caption2, title2, title3 };

// The application font scaled for `style`, at the style's own weight unless
// one is given (headline is semibold, the others regular).
QFont font(TextStyle style);
QFont font(TextStyle style, QFont::Weight weight);
// The same size in the system's fixed-pitch font, for amounts and ids.
QFont monospacedFont(TextStyle style, QFont::Weight weight = QFont::Normal);

} // namespace tallyfold::style
