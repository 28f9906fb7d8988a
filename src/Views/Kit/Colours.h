#pragma once

#include <QColor>
#include <QPalette>

// The named colours the windows draw in, taken from the palette so a dark
// theme stays readable.
namespace tallyfold::style {

enum class Tint { teal, orange, green, blue, red, purple, accent, primary, secondary, tertiary };

// The tint as drawn on `palette`'s window background: the system hues in a
// lighter variant on dark palettes; primary, secondary and tertiary are the
// palette's text colour at full, half and a quarter strength.
QColor color(Tint tint, const QPalette& palette);
QColor color(Tint tint);
QColor withOpacity(QColor colour, double opacity);
bool isDark(const QPalette& palette);

// Background roles of the platform, on this palette.
QColor windowBackground(const QPalette& palette);
QColor controlBackground(const QPalette& palette);
QColor textBackground(const QPalette& palette);

// Fills of floating surfaces (the working card, the toast): the window
// background, nearly opaque (regular) or letting more through (ultra-thin).
enum class Material { regular, ultraThin };
QColor material(Material material, const QPalette& palette);

} // namespace tallyfold::style
