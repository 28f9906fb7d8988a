#pragma once

#include <QColor>
#include <QPalette>

// The colours of controls filled with the accent: the primary action of a
// pane, the chosen tab or segment. Derived from the palette's highlight, so
// any desktop's accent works, and darkened or lightened as far as the text on
// it needs to stay readable; coloured text on a plain fill likewise.
namespace tallyfold::style {

// The contrast that text and symbols on an accent fill reach at least: what
// WCAG asks of body text.
inline constexpr double minimumAccentContrast = 4.5;

// Text and symbols on an accent fill: the palette's highlighted text.
QColor accentInk(const QPalette& palette);

// The palette's accent, its lightness moved away from the ink's until the ink
// reaches minimumAccentContrast on it; the hue stays. With `inkVeil` the ink
// reaches it also where the ink at that opacity lies over the fill, as in a
// capsule inside the fill.
QColor accentFill(const QPalette& palette, double inkVeil = 0);

// The fill while the control is pressed: a step further from the ink.
QColor pressedAccentFill(const QPalette& palette);

// Coloured text on a plain fill, such as a destructive button's red: `ink`,
// its lightness moved away from the background's until it reaches
// minimumAccentContrast there; the hue stays.
QColor readableInk(const QColor& ink, const QColor& background);

} // namespace tallyfold::style
