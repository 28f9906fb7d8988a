#include "Views/Kit/SymbolIcons.h"

#include "Views/Kit/SymbolArtwork.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <QStyleOption>
#include <array>
#include <map>
#include <string>
#include <utility>

namespace tallyfold::icons {
namespace {

// Symbol names of the windows whose freedesktop icons read as the symbol
// does, best first. The Breeze theme that setup installs has each of them;
// the later names cover other themes. The other symbols are drawn by the
// program (SymbolArtwork).
struct Mapping {
    std::string_view symbol;
    std::array<const char*, 3> themeNames;
};

constexpr std::array kMappings{
    Mapping{"arrow.uturn.backward", {"edit-undo"}},
    Mapping{"bookmark", {"bookmarks", "bookmark-new"}},
    Mapping{"building.columns", {"view-bank", "folder-home"}},
    Mapping{"creditcard", {"view-financial-account-credit-card", "wallet-open"}},
    Mapping{"doc.badge.plus", {"document-new", "document-open"}},
    Mapping{"link", {"link", "insert-link"}},
    Mapping{"magnifyingglass", {"edit-find", "search"}},
    Mapping{"play.fill", {"media-playback-start"}},
    Mapping{"plus", {"list-add"}},
    Mapping{"slider.horizontal.3", {"configure", "settings-configure"}},
    Mapping{"tablecells", {"table", "x-office-spreadsheet"}},
    Mapping{"trash", {"edit-delete", "user-trash"}},
    Mapping{"tray", {"mail-folder-inbox", "folder"}},
};

// Fills the program's own artwork of a symbol, in black like the dark
// artwork of light icon themes, so every caller tints it as it tints a theme
// icon. Other modes are derived the way the style derives them for pixmaps.
class DrawnIconEngine final : public QIconEngine {
  public:
    explicit DrawnIconEngine(QPainterPath shape) : shape_(std::move(shape)) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        QPixmap normal(size);
        normal.fill(Qt::transparent);
        QPainter painter(&normal);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal side = std::min(size.width(), size.height());
        painter.translate((size.width() - side) / 2, (size.height() - side) / 2);
        painter.scale(side / artworkSide, side / artworkSide);
        painter.fillPath(shape_, Qt::black);
        painter.end();
        if (mode == QIcon::Normal || mode == QIcon::Active) {
            return normal;
        }
        QStyleOption option;
        option.palette = QApplication::palette();
        return QApplication::style()->generatedIconPixmap(mode, normal, &option);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        painter->drawPixmap(rect, pixmap(rect.size() * painter->device()->devicePixelRatioF(), mode, state));
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
    QIconEngine* clone() const override { return new DrawnIconEngine(shape_); }
    QString key() const override { return QStringLiteral("DrawnIconEngine"); }

  private:
    QPainterPath shape_;
};

// One icon per drawn symbol for the program's life: the pixmap cache of
// tinted symbols is keyed by the icon, and table cells ask at every paint.
QIcon drawnIcon(std::string_view symbolName) {
    static std::map<std::string, QIcon, std::less<>> made;
    if (const auto found = made.find(symbolName); found != made.end()) {
        return found->second;
    }
    QPainterPath shape = artwork(symbolName);
    if (shape.isEmpty()) {
        return {};
    }
    return made.emplace(symbolName, QIcon(new DrawnIconEngine(std::move(shape)))).first->second;
}

// Draws the theme icon's shape in a palette colour.
class TintedIconEngine final : public QIconEngine {
  public:
    TintedIconEngine(QIcon shape, QPalette::ColorRole ink) : shape_(std::move(shape)), ink_(ink) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        const QPalette palette = QApplication::palette();
        return tinted(shape_.pixmap(size, QIcon::Normal, state),
                      mode == QIcon::Disabled ? palette.color(QPalette::Disabled, QPalette::ButtonText)
                                              : palette.color(QPalette::Active, ink_));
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
    QIconEngine* clone() const override { return new TintedIconEngine(shape_, ink_); }
    QString key() const override { return QStringLiteral("TintedIconEngine"); }

  private:
    QIcon shape_;
    QPalette::ColorRole ink_;
};

} // namespace

void installFallbackTheme() {
    // Platforms without a desktop theme of their own search only Qt's
    // resources; the installed themes live in the XDG data folders.
    QStringList paths = QIcon::themeSearchPaths();
    for (const QString& folder : QStandardPaths::locateAll(
             QStandardPaths::GenericDataLocation, QStringLiteral("icons"), QStandardPaths::LocateDirectory)) {
        if (!paths.contains(folder)) {
            paths.append(folder);
        }
    }
    QIcon::setThemeSearchPaths(paths);
    QIcon::setFallbackThemeName(QStringLiteral("breeze"));
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor")) {
        QIcon::setThemeName(QStringLiteral("breeze"));
    }
}

QIcon icon(std::string_view symbolName) {
    if (QIcon drawn = drawnIcon(symbolName); !drawn.isNull()) {
        return drawn;
    }
    for (const Mapping& mapping : kMappings) {
        if (mapping.symbol != symbolName) {
            continue;
        }
        for (const char* name : mapping.themeNames) {
            if (name != nullptr && QIcon::hasThemeIcon(QLatin1String(name))) {
                return QIcon::fromTheme(QLatin1String(name));
            }
        }
    }
    return {};
}

QIcon icon(std::string_view symbolName, QPalette::ColorRole ink) {
    QIcon shape = icon(symbolName);
    if (shape.isNull()) {
        return shape;
    }
    return QIcon(new TintedIconEngine(std::move(shape), ink));
}

QPixmap tinted(QPixmap pixmap, const QColor& colour) {
    QPainter painter(&pixmap);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(QRectF(QPointF(0, 0), QSizeF(pixmap.size()) / pixmap.devicePixelRatio()), colour);
    painter.end();
    return pixmap;
}

} // namespace tallyfold::icons
