/*
 * Recolours symbol shapes into one ink. tinted rewrites each pixel's colour and keeps its alpha.
 * symbolPixmap caches such pixmaps in QPixmapCache under a key built from all its inputs and the
 * theme name. symbolIcon wraps a shape in InkedIconEngine, which looks up the ink in the
 * application palette each time Qt asks for a pixmap.
 */
#include "Views/Kit/TintedSymbols.h"

#include "Views/Kit/SymbolIcons.h"

#include <QApplication>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOption>
#include <utility>

namespace tallyfold::style {
namespace {

// Draws the symbol's shape in its ink, looked up in the application's palette
// at every paint.
class InkedIconEngine final : public QIconEngine {
  public:
    InkedIconEngine(QIcon shape, Ink ink) : shape_(std::move(shape)), ink_(ink) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        const QPalette palette = QApplication::palette();
        // The shape is always taken in Normal mode, because tinted overwrites every colour and
        // would undo any greying the shape's own engine did.
        const QPixmap shape = shape_.pixmap(size, QIcon::Normal, state);
        // A palette role has its own disabled colour, the disabled ButtonText, so it skips the
        // style's greying.
        if (const auto* role = std::get_if<QPalette::ColorRole>(&ink_)) {
            return tinted(shape, mode == QIcon::Disabled
                                     ? palette.color(QPalette::Disabled, QPalette::ButtonText)
                                     : palette.color(QPalette::Active, *role));
        }
        const QPixmap normal = tinted(shape, color(std::get<Tint>(ink_), palette));
        if (mode == QIcon::Normal || mode == QIcon::Active) {
            return normal;
        }
        // A tint has no disabled colour, so Disabled and Selected take the style's pixmap derived
        // from the tinted one.
        QStyleOption option;
        option.palette = palette;
        return QApplication::style()->generatedIconPixmap(mode, normal, &option);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return shape_.actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return shape_.availableSizes(mode, state);
    }
    QIconEngine* clone() const override { return new InkedIconEngine(shape_, ink_); }
    QString key() const override { return QStringLiteral("InkedIconEngine"); }

  private:
    QIcon shape_;
    Ink ink_;
};

} // namespace

QPixmap tinted(const QPixmap& shape, const QColor& ink, const QColor& glyph) {
    QImage image = shape.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = line[x];
            // Badge-like theme icons draw their glyph in white on a coloured shape.
            const bool white = qRed(pixel) > 230 && qGreen(pixel) > 230 && qBlue(pixel) > 230;
            const QColor& colour = white ? glyph : ink;
            // Alpha scales by the ink's alpha: an opaque pixel (255) under an ink of alpha 128
            // ends at 128, and an edge pixel of 128 ends at 64.
            line[x] =
                qRgba(colour.red(), colour.green(), colour.blue(), qAlpha(pixel) * colour.alpha() / 255);
        }
    }
    QPixmap pixmap = QPixmap::fromImage(image);
    // Keeping the source's ratio draws a high-density shape at its logical size instead of
    // enlarged.
    pixmap.setDevicePixelRatio(shape.devicePixelRatio());
    return pixmap;
}

QPixmap symbolPixmap(Symbol symbol, QSize size, const QColor& ink, qreal devicePixelRatio,
                     const QColor& glyph) {
    // Table cells and symbol labels ask for the same few symbols at every
    // paint; a theme icon is looked up again only when the theme changes.
    const QString key = QStringLiteral("tallyfold-symbol-%1-%2-%3x%4-%5-%6-%7")
                            .arg(static_cast<int>(symbol))
                            .arg(QIcon::themeName())
                            .arg(size.width())
                            .arg(size.height())
                            .arg(ink.rgba())
                            .arg(glyph.rgba())
                            .arg(devicePixelRatio);
    QPixmap cached;
    if (QPixmapCache::find(key, &cached)) {
        return cached;
    }
    const QIcon shape = icons::icon(symbol);
    // A missing icon gives an empty pixmap that is not cached, so the lookup runs again on the
    // next paint.
    if (shape.isNull()) {
        return {};
    }
    const QPixmap pixmap = tinted(shape.pixmap(size, devicePixelRatio), ink, glyph);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

QIcon symbolIcon(Symbol symbol, Ink ink) {
    QIcon shape = icons::icon(symbol);
    if (shape.isNull()) {
        // Returning the null icon lets callers such as SymbolButton test isNull and show text
        // instead.
        return shape;
    }
    return QIcon(new InkedIconEngine(std::move(shape), ink));
}

} // namespace tallyfold::style
