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
#include <algorithm>
#include <array>
#include <map>
#include <utility>

namespace tallyfold::icons {
namespace {

// Each symbol's shape: the program's artwork, or else the freedesktop icon
// names that read as the symbol does, best first. The Breeze theme that setup
// installs has the first of each; the later names cover other themes.
struct Source {
    Symbol symbol;
    QPainterPath (*artwork)();
    std::array<const char*, 3> themeNames;
};

constexpr std::array kSources{
    Source{Symbol::arrowUturnBackward, nullptr, {"edit-undo"}},
    Source{Symbol::bookmark, nullptr, {"bookmarks", "bookmark-new"}},
    Source{Symbol::bookmarkFill, artwork::bookmarkFill, {}},
    Source{Symbol::bubbleLeftAndExclamationmarkBubbleRight,
           artwork::bubbleLeftAndExclamationmarkBubbleRight,
           {}},
    Source{Symbol::buildingColumns, nullptr, {"view-bank", "folder-home"}},
    Source{Symbol::checkmarkCircleFill, artwork::checkmarkCircleFill, {}},
    Source{Symbol::checkmarkSealFill, artwork::checkmarkSealFill, {}},
    Source{Symbol::creditcard, nullptr, {"view-financial-account-credit-card", "wallet-open"}},
    Source{Symbol::docBadgePlus, nullptr, {"document-new", "document-open"}},
    Source{Symbol::docText, artwork::docText, {}},
    Source{Symbol::envelopeFill, artwork::envelopeFill, {}},
    Source{Symbol::exclamationmarkTriangleFill, artwork::exclamationmarkTriangleFill, {}},
    Source{Symbol::link, nullptr, {"link", "insert-link"}},
    Source{Symbol::linkCircleFill, artwork::linkCircleFill, {}},
    Source{Symbol::lockShieldFill, artwork::lockShieldFill, {}},
    Source{Symbol::magnifyingglass, nullptr, {"edit-find", "search"}},
    Source{Symbol::paperplaneFill, artwork::paperplaneFill, {}},
    Source{Symbol::playFill, nullptr, {"media-playback-start"}},
    Source{Symbol::plus, nullptr, {"list-add"}},
    Source{Symbol::questionmarkCircleFill, artwork::questionmarkCircleFill, {}},
    Source{Symbol::sidebarLeft, artwork::sidebarLeft, {}},
    Source{Symbol::sidebarRight, artwork::sidebarRight, {}},
    Source{Symbol::sliderHorizontal3, nullptr, {"configure", "settings-configure"}},
    Source{Symbol::sparkles, artwork::sparkles, {}},
    Source{Symbol::squareAndArrowUp, artwork::squareAndArrowUp, {}},
    Source{Symbol::squareStack3dUpFill, artwork::squareStack3dUpFill, {}},
    Source{Symbol::tablecells, nullptr, {"table", "x-office-spreadsheet"}},
    Source{Symbol::tablecellsBadgeEllipsis, artwork::tablecellsBadgeEllipsis, {}},
    Source{Symbol::trash, nullptr, {"edit-delete", "user-trash"}},
    Source{Symbol::tray, nullptr, {"mail-folder-inbox", "folder"}},
    Source{Symbol::trayAndArrowDown, artwork::trayAndArrowDown, {}},
    Source{Symbol::xmark, artwork::xmark, {}},
    Source{Symbol::xmarkCircle, artwork::xmarkCircle, {}},
    Source{Symbol::xmarkCircleFill, artwork::xmarkCircleFill, {}},
};
static_assert(kSources.size() == static_cast<std::size_t>(Symbol::xmarkCircleFill) + 1,
              "a source per symbol");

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

// One icon per drawn symbol for the program's life: its shape is built by
// operations on paths, too costly to repeat for every caller.
QIcon drawnIcon(const Source& source) {
    static std::map<Symbol, QIcon> made;
    if (const auto found = made.find(source.symbol); found != made.end()) {
        return found->second;
    }
    return made.emplace(source.symbol, QIcon(new DrawnIconEngine(source.artwork()))).first->second;
}

QIcon themeIcon(const Source& source) {
    for (const char* name : source.themeNames) {
        if (name != nullptr && QIcon::hasThemeIcon(QLatin1String(name))) {
            return QIcon::fromTheme(QLatin1String(name));
        }
    }
    return {};
}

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

QIcon icon(Symbol symbol) {
    const Source& source = *std::ranges::find(kSources, symbol, &Source::symbol);
    return source.artwork != nullptr ? drawnIcon(source) : themeIcon(source);
}

} // namespace tallyfold::icons
