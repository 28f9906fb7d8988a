/*
 * Resolves named tints to colours against a palette. The accent and the three text strengths come
 * from palette roles. The six hues come from a fixed pair chosen by whether the window background
 * is dark. The background and material helpers also read palette roles, and materials are the
 * window colour faded. The overload without a palette uses the application palette.
 */
#include "Views/Kit/Colours.h"

#include <QApplication>

namespace tallyfold::style {
namespace {

// One hue in two variants: light is used on light window backgrounds, dark on dark ones.
struct Hue {
    QColor light;
    QColor dark;
};

// The system hues: darker variants on light backgrounds so text in them stays
// readable, the brighter ones on dark backgrounds.
Hue hueOf(Tint tint) {
    switch (tint) {
    case Tint::teal:
        return {QColor(0, 130, 153), QColor(64, 200, 224)};
    case Tint::orange:
        return {QColor(201, 100, 0), QColor(255, 159, 10)};
    case Tint::green:
        return {QColor(36, 138, 61), QColor(48, 209, 88)};
    case Tint::blue:
        return {QColor(0, 100, 225), QColor(10, 132, 255)};
    case Tint::red:
        return {QColor(215, 0, 21), QColor(255, 69, 58)};
    case Tint::purple:
        return {QColor(137, 68, 171), QColor(191, 90, 242)};
    default:
        return {};
    }
}

} // namespace

bool isDark(const QPalette& palette) {
    // Lightness below one half counts as dark; for example, a window of (30, 30, 30) has lightness
    // about 0.12.
    return palette.color(QPalette::Window).lightnessF() < 0.5;
}

QColor withOpacity(QColor colour, double opacity) {
    // Scales the existing alpha rather than replacing it, so fading a half-transparent colour by
    // 0.6 yields an alpha of 0.3.
    colour.setAlphaF(static_cast<float>(colour.alphaF() * opacity));
    return colour;
}

QColor color(Tint tint, const QPalette& palette) {
    const QColor text = palette.color(QPalette::WindowText);
    switch (tint) {
    case Tint::accent:
        return palette.color(QPalette::Highlight);
    case Tint::primary:
        return text;
    case Tint::secondary:
        // Secondary text is the palette text at 60 % of its alpha, and tertiary is at 35 %.
        return withOpacity(text, 0.6);
    case Tint::tertiary:
        return withOpacity(text, 0.35);
    default: {
        const Hue hue = hueOf(tint);
        // Only the six hues reach this branch, because color() returns the accent and the text
        // strengths before calling hueOf.
        return isDark(palette) ? hue.dark : hue.light;
    }
    }
}

QColor color(Tint tint) {
    return color(tint, QApplication::palette());
}

QColor windowBackground(const QPalette& palette) {
    return palette.color(QPalette::Window);
}

QColor controlBackground(const QPalette& palette) {
    return palette.color(QPalette::Base);
}

QColor textBackground(const QPalette& palette) {
    return palette.color(QPalette::Base);
}

QColor material(Material material, const QPalette& palette) {
    // Regular keeps 0.96 of the window colour's alpha; ultra-thin keeps 0.88, letting more show
    // through.
    return withOpacity(windowBackground(palette), material == Material::regular ? 0.96 : 0.88);
}

} // namespace tallyfold::style
