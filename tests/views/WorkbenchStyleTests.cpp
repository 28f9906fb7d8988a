/*
 * Checks by counting pixels that the workbench style paints buttons, dividers and symbol labels in
 * the intended colours. shown() shows a widget and grabs it as an RGB32 image. pixelsOf counts
 * exact colour matches, while pixelsOfHue counts saturated pixels of a hue at any lightness.
 * over() composes a translucent colour onto an opaque one with QPainter, the same way the widgets
 * do. Two tests switch to the dark palette, so cleanup resets the application palette to the
 * style's standard one after every test.
 */
#include "ViewTestSupport.h"
#include "Views/Kit/AccentColours.h"
#include "Views/Kit/ButtonRole.h"
#include "Views/Kit/Colours.h"
#include "Views/Kit/Divider.h"
#include "Views/Kit/SymbolIcons.h"
#include "Views/Kit/SymbolLabel.h"

#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <cstdlib>

using namespace tallyfold;
using style::ButtonRole;
using style::Tint;

namespace {

QImage shown(QWidget& widget) {
    widget.show();
    QApplication::processEvents();
    // Converting to RGB32 makes every pixel opaque, so pixel() returns values of the same form as
    // QColor::rgb() and they can be compared with ==.
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

int pixelsOf(const QImage& image, const QColor& colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The comparison is exact with no tolerance, so antialiased edge pixels in blended
            // shades are not counted.
            count += image.pixel(x, y) == colour.rgb() ? 1 : 0;
        }
    }
    return count;
}

// Pixels of the colour's hue at full HSL saturation, however light or dark.
int pixelsOfHue(const QImage& image, const QColor& colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y).toHsl();
            // A pixel counts when its HSL saturation is above 0.9 and its hue is within 3 degrees
            // of the colour's. For example, hue 2 against hue 0 counts. Grey pixels have very low
            // saturation and never count.
            count += pixel.hslSaturationF() > 0.9f && std::abs(pixel.hslHue() - colour.hslHue()) <= 3 ? 1 : 0;
        }
    }
    return count;
}

// `top` laid over the opaque `base` the way the widgets lay it.
QColor over(const QColor& base, const QColor& top) {
    QImage image(1, 1, QImage::Format_RGB32);
    // The base fills the pixel opaquely. fillRect then blends `top` over it with the painter's
    // default source-over mode, and the blended pixel is read back.
    image.fill(base);
    QPainter painter(&image);
    painter.fillRect(image.rect(), top);
    painter.end();
    return image.pixelColor(0, 0);
}

std::unique_ptr<QPushButton> button(ButtonRole role) {
    // Gives the button both text and an icon at a fixed 160 × 32 size, so the face has enough area
    // to count pixels on.
    auto made = std::make_unique<QPushButton>(QStringLiteral("Reject"));
    made->setIcon(icons::icon(Symbol::checkmarkCircleFill));
    made->resize(160, 32);
    // The role is set before the button is first shown, so the first paint already uses it.
    style::setRole(*made, role);
    return made;
}

} // namespace

class WorkbenchStyleTests : public QObject {
    Q_OBJECT

  private slots:
    void cleanup() { QApplication::setPalette(QApplication::style()->standardPalette()); }

    void aProminentButtonLiesOnTheAccentWhileEnabled() {
        const auto prominent = button(ButtonRole::prominent);
        const QColor fill = style::accentFill(prominent->palette());
        const QImage face = shown(*prominent);
        // More than half of the face must be exactly the accent fill. At 160 × 32 that means more
        // than 2560 pixels.
        QVERIFY(pixelsOf(face, fill) > face.width() * face.height() / 2);
        prominent->setEnabled(false);
        // Once the button is disabled, not a single pixel may keep the accent fill.
        QCOMPARE(pixelsOf(shown(*prominent), fill), 0);
    }

    void aSegmentLiesOnTheAccentWhileChosen() {
        const auto segment = button(ButtonRole::segment);
        segment->setCheckable(true);
        const QColor fill = style::accentFill(segment->palette());
        // An unchecked segment shows no accent at all; once checked, it shows at least some.
        QCOMPARE(pixelsOf(shown(*segment), fill), 0);
        segment->setChecked(true);
        QVERIFY(pixelsOf(shown(*segment), fill) > 0);
    }

    // In red, lightened or darkened as far as its face needs (ContrastTests).
    void aDestructiveButtonDrawsItsSymbolInRed() {
        for (const QPalette& palette : {QApplication::style()->standardPalette(), testing::darkPalette()}) {
            QApplication::setPalette(palette);
            const auto destructive = button(ButtonRole::destructive);
            // The expected red is worked out from the same palette that is active while the button
            // paints. At least 10 pixels of that hue must appear.
            QVERIFY(pixelsOfHue(shown(*destructive), style::color(Tint::red, palette)) >= 10);
        }
    }

    void dividersTakeTheirTone() {
        const QPalette palette = QApplication::palette();
        const std::unique_ptr<QFrame> faint(style::makeDivider(style::DividerTone::faint));
        const std::unique_ptr<QFrame> mid(style::makeDivider(style::DividerTone::mid));
        for (QFrame* divider : {faint.get(), mid.get()}) {
            // Each divider is one pixel high, so a count equal to the width means the whole line
            // has the expected colour.
            divider->resize(40, 1);
        }
        const QColor window = palette.color(QPalette::Window);
        const QImage faintLine = shown(*faint);
        // The faint tone is the primary tint at 12% opacity, laid over the window colour.
        QCOMPARE(pixelsOf(faintLine, over(window, style::withOpacity(style::color(Tint::primary), 0.12))),
                 faintLine.width());
        const QImage midLine = shown(*mid);
        QCOMPARE(pixelsOf(midLine, palette.color(QPalette::Mid)), midLine.width());
    }

    // Nothing tells the label of the new palette: it reads its tint as it paints.
    void aSymbolLabelTakesTheTintOfThePaletteItIsPaintedIn() {
        style::SymbolLabel label(Symbol::checkmarkCircleFill, 32, Tint::teal);
        for (const QPalette& palette : {QApplication::style()->standardPalette(), testing::darkPalette()}) {
            QApplication::setPalette(palette);
            // The label is built once, before the loop, and is not told when the palette changes.
            // It has to pick up the tint when it repaints.
            QVERIFY(pixelsOf(shown(label), style::color(Tint::teal, palette)) >= 100);
        }
    }
};

TALLYFOLD_VIEW_TEST_MAIN(WorkbenchStyleTests)
#include "WorkbenchStyleTests.moc"
