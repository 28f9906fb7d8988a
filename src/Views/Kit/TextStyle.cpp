#include "Views/Kit/TextStyle.h"

#include <QApplication>
#include <QFontDatabase>
#include <cmath>

namespace tallyfold::style {
namespace {

struct TextMetrics {
    double scale; // of the application font's size
    QFont::Weight weight;
};

// The desktop's system text sizes relative to its body text, rounded up a
// little at the small end: Linux fonts at 10 pt leave no room to go smaller.
TextMetrics metricsOf(TextStyle style) {
    switch (style) {
    case TextStyle::body:
        return {1.0, QFont::Normal};
    case TextStyle::headline:
        return {1.0, QFont::DemiBold};
    case TextStyle::callout:
        return {0.95, QFont::Normal};
    case TextStyle::caption:
        return {0.85, QFont::Normal};
    case TextStyle::caption2:
        return {0.8, QFont::Normal};
    case TextStyle::title2:
        return {1.35, QFont::Normal};
    case TextStyle::title3:
        return {1.18, QFont::Normal};
    }
    return {1.0, QFont::Normal};
}

QFont scaled(QFont base, TextStyle style, QFont::Weight weight) {
    const double scale = metricsOf(style).scale;
    if (base.pointSizeF() > 0) {
        base.setPointSizeF(std::round(base.pointSizeF() * scale * 2) / 2);
    } else {
        base.setPixelSize(static_cast<int>(std::lround(base.pixelSize() * scale)));
    }
    base.setWeight(weight);
    return base;
}

} // namespace

QFont font(TextStyle style) {
    return font(style, metricsOf(style).weight);
}

QFont font(TextStyle style, QFont::Weight weight) {
    return scaled(QApplication::font(), style, weight);
}

QFont monospacedFont(TextStyle style, QFont::Weight weight) {
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    const QFont sized = font(style, weight);
    if (sized.pointSizeF() > 0) {
        fixed.setPointSizeF(sized.pointSizeF());
    } else {
        fixed.setPixelSize(sized.pixelSize());
    }
    fixed.setWeight(weight);
    return fixed;
}

} // namespace tallyfold::style
