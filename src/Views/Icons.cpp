/*
 * Maps the symbol names the windows use to freedesktop icon names and returns the first of those
 * the current icon theme has. installFallbackTheme widens Qt's theme search path with every XDG
 * data "icons" folder and makes breeze the fallback, so the hasThemeIcon checks in icon() can find
 * the installed theme. The tinting overload wraps the found icon in an engine that recolours its
 * shape each time it is drawn. That engine reads the application palette on every draw, so a
 * palette change shows without rebuilding the icon.
 */
#include "Views/Icons.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <array>
#include <utility>

namespace tallyfold::icons {
namespace {

// Symbol names of the windows, with the freedesktop names that stand for
// them, best first. The Breeze theme that setup installs has each of them;
// the later names cover other themes.
struct Mapping {
    std::string_view symbol;
    // Entries with fewer than three names leave the remaining slots null, which icon() skips.
    std::array<const char*, 3> themeNames;
};

// icon() searches this table linearly, so its order decides nothing; a symbol missing here yields
// a null icon.
constexpr std::array kMappings{
    Mapping{"arrow.uturn.backward", {"edit-undo"}},
    Mapping{"bookmark", {"bookmarks", "bookmark-new"}},
    Mapping{"bookmark.fill", {"bookmarks", "bookmark-new"}},
    Mapping{"bubble.left.and.exclamationmark.bubble.right", {"help-feedback", "mail-message-new"}},
    Mapping{"building.columns", {"view-bank", "folder-home"}},
    Mapping{"checkmark.circle.fill", {"emblem-success", "emblem-ok-symbolic", "dialog-ok"}},
    Mapping{"checkmark.seal.fill", {"answer-correct", "emblem-success", "dialog-ok"}},
    Mapping{"creditcard", {"view-financial-account-credit-card", "wallet-open"}},
    Mapping{"doc.badge.plus", {"document-open", "document-new"}},
    Mapping{"doc.text", {"text-x-generic", "document-new"}},
    Mapping{"envelope.fill", {"mail-message-new", "mail-send"}},
    Mapping{"exclamationmark.triangle.fill", {"dialog-warning", "emblem-warning"}},
    Mapping{"link", {"link", "insert-link"}},
    Mapping{"link.circle.fill", {"link", "insert-link"}},
    Mapping{"lock.shield.fill", {"security-high", "lock"}},
    Mapping{"magnifyingglass", {"edit-find", "search"}},
    Mapping{"paperplane.fill", {"mail-send", "document-send"}},
    Mapping{"play.fill", {"media-playback-start"}},
    Mapping{"plus", {"list-add"}},
    Mapping{"questionmark.circle.fill", {"emblem-question", "help-about"}},
    Mapping{"sidebar.left", {"view-left-new", "view-split-left-right"}},
    Mapping{"sidebar.right", {"view-right-new", "view-split-left-right"}},
    Mapping{"slider.horizontal.3", {"configure", "settings-configure"}},
    Mapping{"sparkles", {"tools-wizard"}},
    Mapping{"square.and.arrow.up", {"document-export", "document-share"}},
    Mapping{"square.stack.3d.up.fill", {"object-group", "view-list-details"}},
    Mapping{"tablecells", {"table", "x-office-spreadsheet"}},
    Mapping{"tablecells.badge.ellipsis", {"x-office-spreadsheet", "table"}},
    Mapping{"trash", {"edit-delete", "user-trash"}},
    Mapping{"tray", {"mail-folder-inbox", "folder"}},
    Mapping{"tray.and.arrow.down", {"document-import", "folder-download"}},
    Mapping{"xmark", {"window-close", "dialog-close"}},
    Mapping{"xmark.circle", {"dialog-close", "window-close"}},
    Mapping{"xmark.circle.fill", {"edit-clear", "dialog-close"}},
};

// Draws the theme icon's shape in a palette colour.
class TintedIconEngine final : public QIconEngine {
  public:
    TintedIconEngine(QIcon shape, QPalette::ColorRole ink) : shape_(std::move(shape)), ink_(ink) {}

    // The shape is always fetched in Normal mode, because the tint keeps only its alpha; the
    // disabled look comes from the disabled ButtonText colour instead.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        const QPalette palette = QApplication::palette();
        return tinted(shape_.pixmap(size, QIcon::Normal, state),
                      mode == QIcon::Disabled ? palette.color(QPalette::Disabled, QPalette::ButtonText)
                                              : palette.color(QPalette::Active, ink_));
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        // Rendering goes through pixmap() at the target rect's size, so painting and pixmap
        // requests tint the same way.
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        // Size queries go to the theme icon, so layouts see the theme's real sizes.
        return shape_.actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return shape_.availableSizes(mode, state);
    }
    // The clone gets the same shape and ink role, so a copied QIcon keeps its tint.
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
    // A folder already on the list is not appended again, so calling this twice adds no
    // duplicates.
    for (const QString& folder : QStandardPaths::locateAll(
             QStandardPaths::GenericDataLocation, QStringLiteral("icons"), QStandardPaths::LocateDirectory)) {
        if (!paths.contains(folder)) {
            paths.append(folder);
        }
    }
    QIcon::setThemeSearchPaths(paths);
    // Icons missing from the current theme are looked up in breeze.
    QIcon::setFallbackThemeName(QStringLiteral("breeze"));
    // A theme the desktop set is kept; only an unset theme or the bare hicolor theme is replaced
    // by breeze.
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor")) {
        QIcon::setThemeName(QStringLiteral("breeze"));
    }
}

// For "plus" this returns the theme's "list-add" if the theme has it, otherwise a null icon. For
// "xmark" it tries "window-close" and then "dialog-close".
QIcon icon(std::string_view symbolName) {
    for (const Mapping& mapping : kMappings) {
        if (mapping.symbol != symbolName) {
            continue;
        }
        for (const char* name : mapping.themeNames) {
            // Null entries are the unused slots of shorter name lists.
            if (name != nullptr && QIcon::hasThemeIcon(QLatin1String(name))) {
                return QIcon::fromTheme(QLatin1String(name));
            }
        }
    }
    return {};
}

QIcon icon(std::string_view symbolName, QPalette::ColorRole ink) {
    QIcon shape = icon(symbolName);
    // A null icon is passed on untouched, so callers that test isNull still see that there is no
    // icon.
    if (shape.isNull()) {
        return shape;
    }
    // The QIcon takes ownership of the engine.
    return QIcon(new TintedIconEngine(std::move(shape), ink));
}

// The pixmap is taken by value, so the painting works on this copy. SourceIn keeps each pixel's
// alpha and replaces its colour with `colour`, so the shape becomes a flat silhouette.
QPixmap tinted(QPixmap pixmap, const QColor& colour) {
    QPainter painter(&pixmap);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    // The painter works in logical units: a 32×32 pixmap at device pixel ratio 2 is filled as a
    // 16×16 rect, which covers every pixel.
    painter.fillRect(QRectF(QPointF(0, 0), QSizeF(pixmap.size()) / pixmap.devicePixelRatio()), colour);
    painter.end();
    return pixmap;
}

} // namespace tallyfold::icons
