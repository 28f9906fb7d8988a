#include "Views/Kit/AccentColours.h"

#include <algorithm>
#include <cmath>

namespace tallyfold::style {
namespace {

// How much further from the ink a pressed control's fill goes.
constexpr double pressedContrast = minimumAccentContrast * 1.3;

// WCAG 2 relative luminance of an sRGB colour, alpha set aside.
double luminance(const QColor& colour) {
    const auto linear = [](float channel) {
        return channel <= 0.04045f ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

double contrast(const QColor& a, const QColor& b) {
    const auto [dark, light] = std::minmax({luminance(a), luminance(b)});
    return (light + 0.05) / (dark + 0.05);
}

// The colour as the screen shows it, eight bits a channel: the contrast is
// judged on what is drawn.
QColor drawn(const QColor& colour) {
    return QColor(colour.rgb());
}

// `top` at `opacity` laid over the opaque `base`.
QColor over(const QColor& base, const QColor& top, double opacity) {
    const auto mix = [opacity](float under, float above) {
        return static_cast<float>(under * (1 - opacity) + above * opacity);
    };
    return drawn(QColor::fromRgbF(mix(base.redF(), top.redF()), mix(base.greenF(), top.greenF()),
                                  mix(base.blueF(), top.blueF())));
}

// `moving` with its lightness walked away from `fixed`'s until `fixed` reaches
// `minimum` on it, also where `fixed` at the opacity `veil` lies over it; the
// hue stays. A hundredth of lightness at a time keeps the colour as close to
// the desktop's as the contrast allows; black or white ends the walk.
QColor walkedAway(const QColor& fixed, const QColor& moving, double minimum, double veil) {
    const QColor start = moving.toHsl();
    const float step = luminance(fixed) > luminance(start) ? -0.01f : 0.01f;
    float lightness = start.lightnessF();
    QColor result = drawn(start);
    while (contrast(fixed, over(result, fixed, veil)) < minimum && lightness > 0 && lightness < 1) {
        lightness = std::clamp(lightness + step, 0.0f, 1.0f);
        result = drawn(QColor::fromHslF(start.hslHueF(), start.hslSaturationF(), lightness));
    }
    return result;
}

QColor readableFill(const QPalette& palette, double minimum, double inkVeil) {
    return walkedAway(accentInk(palette), palette.color(QPalette::Active, QPalette::Highlight), minimum,
                      inkVeil);
}

} // namespace

QColor accentInk(const QPalette& palette) {
    return palette.color(QPalette::Active, QPalette::HighlightedText);
}

QColor accentFill(const QPalette& palette, double inkVeil) {
    return readableFill(palette, minimumAccentContrast, inkVeil);
}

QColor pressedAccentFill(const QPalette& palette) {
    return readableFill(palette, pressedContrast, 0);
}

QColor readableInk(const QColor& ink, const QColor& background) {
    return walkedAway(background, ink, minimumAccentContrast, 0);
}

} // namespace tallyfold::style
