#include "Views/Kit/Colours.h"

#include "Views/Kit/AccentColours.h"
#include "Views/Kit/SymbolIcons.h"

#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>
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

bool isDark(const QPalette& palette) {
    return palette.color(QPalette::Window).lightnessF() < 0.5;
}

QColor withOpacity(QColor colour, double opacity) {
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
        return withOpacity(text, 0.6);
    case Tint::tertiary:
        return withOpacity(text, 0.35);
    default: {
        const Hue hue = hueOf(tint);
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
    return withOpacity(windowBackground(palette), material == Material::regular ? 0.96 : 0.88);
}

void paintShadow(QPainter& painter, const QRectF& shape, qreal radius, double opacity, qreal blur,
                 QPointF offset) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Nested rings, each a little larger and fainter; where they overlap the
    // shade adds up to about `opacity` next to the shape.
    const int rings = std::max(1, static_cast<int>(blur));
    for (int ring = rings; ring >= 1; --ring) {
        const double falloff = 1.0 - static_cast<double>(ring - 1) / rings;
        painter.setBrush(withOpacity(Qt::black, opacity * 2.0 * falloff / rings));
        const qreal grow = ring;
        painter.drawRoundedRect(shape.translated(offset).adjusted(-grow, -grow, grow, grow), radius + grow,
                                radius + grow);
    }
    painter.restore();
}

void paintRoundedRect(QPainter& painter, const QRectF& rect, qreal radius, const QColor& fill,
                      const QColor& border) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF inside = rect.adjusted(hairline / 2, hairline / 2, -hairline / 2, -hairline / 2);
    painter.setPen(border.alpha() > 0 ? QPen(border, hairline) : Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(inside, radius, radius);
    painter.restore();
}

void paintCapsule(QPainter& painter, const QRectF& rect, const QColor& fill, const QColor& border) {
    paintRoundedRect(painter, rect, rect.height() / 2, fill, border);
}

QPixmap tintedPixmap(const QIcon& icon, QSize size, const QColor& colour, qreal devicePixelRatio,
                     const QColor& glyph) {
    if (icon.isNull()) {
        return {};
    }
    // Table cells ask for the same few symbols at every paint.
    const QString key = QStringLiteral("tallyfold-tinted-%1-%2x%3-%4-%5-%6")
                            .arg(icon.cacheKey())
                            .arg(size.width())
                            .arg(size.height())
                            .arg(colour.rgba())
                            .arg(glyph.rgba())
                            .arg(devicePixelRatio);
    QPixmap cached;
    if (QPixmapCache::find(key, &cached)) {
        return cached;
    }
    QImage image = icon.pixmap(size, devicePixelRatio).toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = line[x];
            // Badge-like theme icons draw their glyph in white on a coloured shape.
            const bool white = qRed(pixel) > 230 && qGreen(pixel) > 230 && qBlue(pixel) > 230;
            const QColor& ink = white ? glyph : colour;
            line[x] = qRgba(ink.red(), ink.green(), ink.blue(), qAlpha(pixel) * ink.alpha() / 255);
        }
    }
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

Label::Label(const QString& text, TextStyle style, Tint tint, QWidget* parent)
    : Label(text, style::font(style), tint, parent) {}

Label::Label(const QString& text, const QFont& font, Tint tint, QWidget* parent)
    : QLabel(text, parent), tint_(tint) {
    setFont(font);
    applyTint();
}

void Label::setTint(Tint tint) {
    tint_ = tint;
    applyTint();
}

void Label::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    // Qt tells a widget of a new application palette as a change of its own.
    if (event->type() == QEvent::PaletteChange) {
        applyTint();
    }
}

void Label::applyTint() {
    const QColor ink = color(tint_, QApplication::palette(this));
    if (palette().color(QPalette::WindowText) != ink) {
        QPalette own = palette();
        own.setColor(QPalette::WindowText, ink);
        setPalette(own);
    }
}

namespace {

constexpr qreal prominentRadius = 5;

// The face of a prominent button: a flat rounded field of the accent, deeper
// while pressed, with a dotted ring while it has the focus. Painted here, not
// by the style: Fusion shades a palette-coloured button lighter towards its
// top, which takes white text below a readable contrast.
void paintAccentFace(QPainter& painter, const QAbstractButton& button) {
    const QPalette& pal = button.palette();
    paintRoundedRect(painter, button.rect(), prominentRadius,
                     button.isDown() ? pressedAccentFill(pal) : accentFill(pal), Qt::transparent);
    if (button.hasFocus()) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(withOpacity(accentInk(pal), 0.7), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(button.rect()).adjusted(2.5, 2.5, -2.5, -2.5), 3, 3);
        painter.restore();
    }
}

// Draws `button` the way the style draws a push button, or its label on the
// accent face; either way its symbol takes the colour of its text, so a
// white symbol does not vanish on a disabled button's light fill and a
// theme's dark artwork does not vanish on a dark palette.
void paintPushButton(QPushButton& button, QStyleOptionButton option, bool accentFace) {
    QStylePainter painter(&button);
    const QColor ink = option.palette.color(button.isEnabled() ? QPalette::Active : QPalette::Disabled,
                                            QPalette::ButtonText);
    if (!option.icon.isNull()) {
        QIcon inked;
        for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
            inked.addPixmap(
                icons::tinted(option.icon.pixmap(option.iconSize, button.devicePixelRatioF()), ink), mode);
        }
        option.icon = inked;
    }
    if (!accentFace) {
        painter.drawControl(QStyle::CE_PushButton, option);
        return;
    }
    paintAccentFace(painter, button);
    painter.drawControl(QStyle::CE_PushButtonLabel, option);
}

} // namespace

ActionButton::ActionButton(Role role, const QString& text, QWidget* parent)
    : QPushButton(text, parent), role_(role) {
    applyColours();
}

void ActionButton::changeEvent(QEvent* event) {
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        applyColours();
    }
}

void ActionButton::applyColours() {
    if (role_ != Role::destructive) {
        return;
    }
    const QColor red = color(Tint::red, QApplication::palette(this));
    if (palette().color(QPalette::Active, QPalette::ButtonText) == red) {
        return;
    }
    QPalette own = palette();
    own.setColor(QPalette::Active, QPalette::ButtonText, red);
    own.setColor(QPalette::Inactive, QPalette::ButtonText, red);
    setPalette(own);
}

void ActionButton::paintEvent(QPaintEvent*) {
    // Disabled, a prominent button gives up the accent and looks like any
    // other disabled button, so it no longer reads as the thing to press.
    if (role_ != Role::prominent || !isEnabled()) {
        QStyleOptionButton option;
        initStyleOption(&option);
        paintPushButton(*this, option, false);
        return;
    }
    QPainter painter(this);
    paintAccentFace(painter, *this);
    const QColor fill = accentFill(palette());
    const QColor ink = accentInk(palette());
    const QFontMetrics metrics(font());
    const QSize symbol = icon().isNull() ? QSize() : iconSize();
    const int gap = symbol.isEmpty() ? 0 : 5;
    const int width = symbol.width() + gap + metrics.horizontalAdvance(text());
    int left = (this->width() - width) / 2;
    if (!symbol.isEmpty()) {
        painter.drawPixmap(left, (height() - symbol.height()) / 2,
                           tintedPixmap(icon(), symbol, ink, devicePixelRatioF(), fill));
        left += symbol.width() + gap;
    }
    painter.setFont(font());
    painter.setPen(ink);
    painter.drawText(QRect(left, 0, this->width() - left, height()), Qt::AlignLeft | Qt::AlignVCenter,
                     text());
}

Card::Card(qreal radius, Fill fill, double borderOpacity, QWidget* parent)
    : QWidget(parent), radius_(radius), fill_(fill), borderOpacity_(borderOpacity) {}

void Card::setFillColor(std::optional<QColor> colour) {
    fillColor_ = colour;
    update();
}

void Card::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPalette& pal = palette();
    QColor fill = Qt::transparent;
    switch (fill_) {
    case Fill::window:
        fill = windowBackground(pal);
        break;
    case Fill::control:
        fill = controlBackground(pal);
        break;
    case Fill::text:
        fill = textBackground(pal);
        break;
    case Fill::none:
        break;
    }
    paintRoundedRect(painter, rect(), radius_, fillColor_.value_or(fill),
                     withOpacity(color(Tint::primary, pal), borderOpacity_));
}

Pill::Pill(const QString& text, Tint tint, QWidget* parent)
    : QWidget(parent), text_(text), tint_(tint), font_(style::font(TextStyle::caption2, QFont::DemiBold)) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(text);
}

void Pill::setText(const QString& text) {
    text_ = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

void Pill::setTint(Tint tint) {
    tint_ = tint;
    update();
}

void Pill::setFont(TextStyle style, QFont::Weight weight) {
    font_ = style::font(style, weight);
    updateGeometry();
    update();
}

QSize Pill::sizeHint() const {
    return sizeFor(text_, font_);
}

QSize Pill::sizeFor(const QString& text, const QFont& font) {
    const QFontMetrics metrics(font);
    return {metrics.horizontalAdvance(text) + 14, metrics.height() + 4};
}

void Pill::paint(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font, Tint tint,
                 const QPalette& palette) {
    const QColor ink = color(tint, palette);
    paintCapsule(painter, rect, withOpacity(ink, fillOpacity), Qt::transparent);
    painter.save();
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(rect, Qt::AlignCenter, text);
    painter.restore();
}

void Pill::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paint(painter, rect(), text_, font_, tint_, palette());
}

QIcon symbolIcon(std::string_view symbol, int size, const QColor& ink) {
    const QIcon themed = icons::icon(symbol);
    if (themed.isNull()) {
        return {};
    }
    QIcon out;
    for (const qreal scale : {1.0, 2.0}) {
        out.addPixmap(tintedPixmap(themed, QSize(size, size), ink, scale));
    }
    return out;
}

QIcon symbolIcon(std::string_view symbol, int size, Tint tint, const QPalette& palette) {
    return symbolIcon(symbol, size, color(tint, palette));
}

Divider::Divider(QWidget* parent) : QWidget(parent) {
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void Divider::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), withOpacity(color(Tint::primary, palette()), 0.12));
}

Symbol::Symbol(std::string_view symbol, int size, Tint tint, QWidget* parent)
    : QLabel(parent), icon_(icons::icon(symbol)), size_(size), tint_(tint) {
    setAlignment(Qt::AlignCenter);
    setVisible(!icon_.isNull());
    applyTint();
}

void Symbol::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        applyTint();
    }
}

void Symbol::applyTint() {
    if (icon_.isNull()) {
        return;
    }
    setPixmap(tintedPixmap(icon_, QSize(size_, size_), color(tint_, QApplication::palette(this)),
                           devicePixelRatioF()));
}

ProminentButton::ProminentButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
    applyAccent();
}

void ProminentButton::changeEvent(QEvent* event) {
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        applyAccent();
    }
}

void ProminentButton::paintEvent(QPaintEvent*) {
    QStyleOptionButton option;
    initStyleOption(&option);
    paintPushButton(*this, option, isEnabled());
}

namespace {

// The palette of `button` with the accent's fill and ink, or the
// application's own. The disabled colours stay the application's: a disabled
// button has no accent.
void paintAccent(QPushButton& button, bool accent) {
    const QPalette application = QApplication::palette(&button);
    if (!accent) {
        if (button.testAttribute(Qt::WA_SetPalette)) {
            button.setPalette(QPalette()); // back to the inherited palette
        }
        return;
    }
    QPalette own = application;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        own.setColor(group, QPalette::Button, accentFill(application));
        own.setColor(group, QPalette::ButtonText, accentInk(application));
    }
    // Setting the palette sends another palette change; an unchanged one ends it.
    if (own != button.palette()) {
        button.setPalette(own);
    }
}

} // namespace

void ProminentButton::applyAccent() {
    paintAccent(*this, true);
}

SegmentButton::SegmentButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
    setCheckable(true);
    setAutoDefault(false);
    connect(this, &QPushButton::toggled, this, &SegmentButton::applyLook);
    applyLook();
}

void SegmentButton::changeEvent(QEvent* event) {
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        applyLook();
    }
}

void SegmentButton::paintEvent(QPaintEvent*) {
    QStyleOptionButton option;
    initStyleOption(&option);
    paintPushButton(*this, option, isChecked() && isEnabled());
}

void SegmentButton::applyLook() {
    paintAccent(*this, isChecked());
}

} // namespace tallyfold::style
