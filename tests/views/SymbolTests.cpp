/*
 * Checks the symbol icons. Every name used by the catalogue, the match kinds and the source
 * presets must resolve to a Symbol and draw a visible 16-pixel icon. A symbol must give a null
 * icon when no icon theme can be found, and the presentation's kind symbols must agree with the
 * core's names. Filled symbols tinted on the dark palette must keep their inner glyph showing the
 * window's colour. Cleanup runs after each test and restores the standard palette, which the
 * tinting test changes.
 */
#include "Models/MatchKind.h"
#include "Models/SourcePreset.h"
#include "SymbolCatalogue.h"
#include "ViewTestSupport.h"
#include "Views/Kit/MatchPresentation.h"
#include "Views/Kit/SymbolIcons.h"
#include "Views/Kit/TintedSymbols.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QStyle>

using namespace tallyfold;

namespace {

int opaquePixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Only alpha above 200 counts, so faint antialiased edges alone cannot make a drawing
            // pass.
            count += qAlpha(image.pixel(x, y)) > 200 ? 1 : 0;
        }
    }
    return count;
}

// `symbol` laid on `background` as a window shows it.
QImage onBackground(const QPixmap& symbol, const QColor& background) {
    // An opaque image filled with the background, so the pixmap's transparent parts show the
    // window colour when pixels are compared exactly.
    QImage image(symbol.size(), QImage::Format_RGB32);
    image.fill(background);
    QPainter painter(&image);
    painter.drawPixmap(0, 0, symbol);
    return image;
}

} // namespace

class SymbolTests : public QObject {
    Q_OBJECT

  private slots:
    void cleanup() { QApplication::setPalette(QApplication::style()->standardPalette()); }

    void everySymbolTheWindowsNameDrawsSomething_data() {
        QTest::addColumn<QString>("symbol");
        // A set, because a kind or preset may name a symbol the table already lists; each distinct
        // name becomes one row.
        QSet<QString> names;
        for (const testing::SymbolUse& use : testing::kSymbolUses) {
            names.insert(QString::fromLatin1(use.name.data(), static_cast<qsizetype>(use.name.size())));
        }
        for (const MatchKind kind : EnumCases<MatchKind>::all) {
            names.insert(QString::fromLatin1(symbolName(kind).data()));
        }
        for (const SourcePreset preset : EnumCases<SourcePreset>::all) {
            names.insert(QString::fromLatin1(symbolName(preset).data()));
        }
        for (const QString& name : names) {
            QTest::newRow(qPrintable(name)) << name;
        }
    }
    // Not only an icon: a missing file or an empty drawing would give a
    // blank one.
    void everySymbolTheWindowsNameDrawsSomething() {
        QFETCH(QString, symbol);
        const std::optional<Symbol> named = testing::symbolNamed(symbol.toStdString());
        QVERIFY2(named.has_value(), qPrintable(symbol));
        const QIcon icon = icons::icon(*named);
        QVERIFY(!icon.isNull());
        // At least 12 of the 256 pixels must be opaque; an empty drawing would give too few.
        QVERIFY(opaquePixels(icon.pixmap(QSize(16, 16), 1.0).toImage()) >= 12);
    }

    // A symbol of the theme that the desktop's themes do not have.
    void anUnknownSymbolHasNoIcon() {
        // The theme settings are saved and restored before the check, because a failed QVERIFY
        // returns early and would leave later tests with no theme.
        const QStringList paths = QIcon::themeSearchPaths();
        const QString theme = QIcon::themeName();
        const QString fallback = QIcon::fallbackThemeName();
        // With no search paths and an unknown theme as both the theme and its fallback, there is
        // nowhere to find artwork.
        QIcon::setThemeSearchPaths({});
        QIcon::setThemeName(QStringLiteral("no-such-theme"));
        QIcon::setFallbackThemeName(QStringLiteral("no-such-theme"));
        const bool isNull = icons::icon(Symbol::plus).isNull();
        QIcon::setThemeSearchPaths(paths);
        QIcon::setThemeName(theme);
        QIcon::setFallbackThemeName(fallback);
        QVERIFY(isNull);
    }

    // The views name the kinds' symbols themselves; they are the ones the core names.
    void kindsShowTheSymbolsTheCoreNames() {
        for (const MatchKind kind : EnumCases<MatchKind>::all) {
            // The comparison is between optionals, so a kind whose core name is missing from the
            // catalogue fails against nullopt.
            QCOMPARE(presentation::kindSymbol(kind), testing::symbolNamed(symbolName(kind)));
        }
    }

    void filledSymbolsKeepTheirGlyphWhenTinted_data() {
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<bool>("throughPaletteRole");
        for (const char* symbol :
             {"checkmark.circle.fill", "checkmark.seal.fill", "questionmark.circle.fill", "link.circle.fill",
              "xmark.circle.fill", "exclamationmark.triangle.fill",
              "bubble.left.and.exclamationmark.bubble.right", "lock.shield.fill", "envelope.fill"}) {
            // Each symbol runs twice: once tinted with a colour directly, and once through the
            // Link role of the palette set inside the test.
            QTest::addRow("%s, tinted", symbol) << QString::fromLatin1(symbol) << false;
            QTest::addRow("%s, palette role", symbol) << QString::fromLatin1(symbol) << true;
        }
    }
    // Drawn in one tint on the window, the glyph inside a filled shape (the
    // check, the "!", the link) still shows: the window's colour comes
    // through the shape, however the symbol is tinted.
    void filledSymbolsKeepTheirGlyphWhenTinted() {
        QFETCH(QString, symbol);
        QFETCH(bool, throughPaletteRole);
        const QPalette palette = testing::darkPalette();
        QApplication::setPalette(palette);
        const QColor tint = palette.color(QPalette::Link);
        const QColor window = palette.color(QPalette::Window);
        const Symbol named = *testing::symbolNamed(symbol.toStdString());
        const QPixmap pixmap = throughPaletteRole
                                   ? style::symbolIcon(named, QPalette::Link).pixmap(QSize(32, 32), 1.0)
                                   : style::symbolPixmap(named, QSize(32, 32), tint);
        const QImage image = onBackground(pixmap, window);
        // The middle of the shape, where its glyph sits.
        int tinted = 0;
        int glyph = 0;
        // Samples the 12-by-12 centre of the 32-pixel image. The counts need exact colour matches,
        // so blended pixels count as neither colour.
        for (int y = 10; y < 22; ++y) {
            for (int x = 10; x < 22; ++x) {
                tinted += image.pixel(x, y) == tint.rgb() ? 1 : 0;
                glyph += image.pixel(x, y) == window.rgb() ? 1 : 0;
            }
        }
        // At least 10 of the 144 sampled pixels must be in each colour, so both the shape and the
        // glyph inside it show.
        QVERIFY2(tinted >= 10 && glyph >= 10,
                 qPrintable(QStringLiteral("%1 tinted, %2 glyph").arg(tinted).arg(glyph)));
    }
};

TALLYFOLD_VIEW_TEST_MAIN(SymbolTests)
#include "SymbolTests.moc"
