/*
 * Checks that tinted symbol icons and link buttons take their colours from the application palette
 * that is current when they are painted or read. Both the standard palette and the test kit's dark
 * one are used, in normal and disabled states. Cleanup restores the standard palette after each
 * test.
 */
#include "ViewTestSupport.h"
#include "Views/Feedback/LinkButton.h"
#include "Views/Kit/TintedSymbols.h"

#include <QApplication>
#include <QImage>
#include <QStyle>

using namespace tallyfold;

namespace {

// The colours of the icon's visible pixels, alpha set aside.
QSet<QRgb> inkOf(const QIcon& icon, QIcon::Mode mode) {
    // Renders at 16 by 16 and scale 1 in the given mode, then converts to ARGB32 so pixelColor
    // sees the alpha.
    const QImage image =
        icon.pixmap(QSize(16, 16), 1.0, mode).toImage().convertToFormat(QImage::Format_ARGB32);
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Only fully opaque pixels count, because blended edges would add mixed colours.
            if (pixel.alpha() == 255) {
                colours.insert(pixel.rgb());
            }
        }
    }
    return colours;
}

} // namespace

class TintedControlsTests : public QObject {
    Q_OBJECT

  private slots:
    void cleanup() { QApplication::setPalette(QApplication::style()->standardPalette()); }

    // Theme artwork is dark whatever the palette; a tinted icon is drawn in
    // the palette colour current when it is painted.
    void aTintedIconTakesThePalettesColourWhenPainted() {
        const QIcon icon = style::symbolIcon(Symbol::envelopeFill, QPalette::Link);
        QVERIFY(!icon.isNull());
        for (const QPalette& palette : {QApplication::style()->standardPalette(), testing::darkPalette()}) {
            QApplication::setPalette(palette);
            // The same icon object shows exactly one colour under each palette, the Link colour,
            // so its colour is taken at paint time and not fixed when the icon is created.
            QCOMPARE(inkOf(icon, QIcon::Normal), QSet<QRgb>{palette.color(QPalette::Link).rgb()});
            // In disabled mode it uses the palette's disabled ButtonText colour instead.
            QCOMPARE(inkOf(icon, QIcon::Disabled),
                     QSet<QRgb>{palette.color(QPalette::Disabled, QPalette::ButtonText).rgb()});
        }
    }

    void aLinkButtonFollowsTheLinkColour() {
        style::LinkButton button(QStringLiteral("Email Instead"));
        // The dark palette comes first, so the second pass shows the button follows the palette
        // back to standard.
        for (const QPalette& palette : {testing::darkPalette(), QApplication::style()->standardPalette()}) {
            QApplication::setPalette(palette);
            // Events are pumped so the palette change reaches the button before its palette is
            // read.
            QApplication::processEvents();
            QCOMPARE(button.palette().color(QPalette::Active, QPalette::ButtonText),
                     palette.color(QPalette::Link));
            // Disabled, it greys out like any other button.
            QCOMPARE(button.palette().color(QPalette::Disabled, QPalette::ButtonText),
                     palette.color(QPalette::Disabled, QPalette::ButtonText));
        }
    }
};

TALLYFOLD_VIEW_TEST_MAIN(TintedControlsTests)
#include "TintedControlsTests.moc"
