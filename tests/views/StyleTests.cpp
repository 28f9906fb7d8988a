/*
 * Checks the style kit against two palettes, the style's standard one and the test kit's dark one.
 * Tint colours must stand clear of the window background, labels must take the new text colour
 * when the application palette changes, and the text styles must keep their order of size.
 */
#include "ViewTestSupport.h"
#include "Views/Kit/Colours.h"
#include "Views/Kit/Label.h"
#include "Views/Kit/TextStyle.h"

#include <QApplication>
#include <QStyle>
#include <cmath>

using namespace tallyfold;
using style::Tint;

class StyleTests : public QObject {
    Q_OBJECT

  private slots:
    void tintsStayReadableOnBothPalettes_data() {
        QTest::addColumn<int>("tint");
        // Each tint becomes a row named by its enum number.
        for (const Tint tint : {Tint::teal, Tint::orange, Tint::green, Tint::blue, Tint::red, Tint::purple,
                                Tint::primary, Tint::secondary}) {
            QTest::newRow(qPrintable(QString::number(static_cast<int>(tint)))) << static_cast<int>(tint);
        }
    }
    // Text in a tint must differ from the window behind it by a clear step of
    // lightness, whichever palette is in use.
    void tintsStayReadableOnBothPalettes() {
        QFETCH(int, tint);
        for (const QPalette& palette : {QApplication::style()->standardPalette(), testing::darkPalette()}) {
            const QColor ink = style::color(static_cast<Tint>(tint), palette);
            const QColor window = style::windowBackground(palette);
            // Blends the ink's lightness over the window's by the ink's alpha, as a translucent
            // tint would look on screen. For example, ink at 0.9 with alpha 0.5 over a window at
            // 0.2 gives 0.55, a step of 0.35, which passes.
            const double inkLightness =
                ink.lightnessF() * ink.alphaF() + window.lightnessF() * (1 - ink.alphaF());
            // On failure the message shows the ink, with its alpha, and the window colour.
            QVERIFY2(std::abs(inkLightness - window.lightnessF()) > 0.25,
                     qPrintable(QStringLiteral("%1 on %2").arg(ink.name(QColor::HexArgb), window.name())));
        }
    }

    void labelsFollowTheApplicationPalette() {
        style::Label label(QStringLiteral("Net Variance"), style::TextStyle::caption, Tint::secondary);
        const QColor light = label.palette().color(QPalette::WindowText);
        // The application palette is switched and events are pumped, so the change reaches the
        // label.
        QApplication::setPalette(testing::darkPalette());
        QApplication::processEvents();
        const QColor dark = label.palette().color(QPalette::WindowText);
        // The standard palette is restored before the comparisons, because a failed QCOMPARE
        // returns early and would otherwise leave later tests on the dark palette.
        QApplication::setPalette(QApplication::style()->standardPalette());
        QCOMPARE(dark, style::color(Tint::secondary, testing::darkPalette()));
        QVERIFY(light != dark);
    }

    void textStylesKeepTheirOrderOfSize() {
        using style::TextStyle;
        const auto size = [](TextStyle s) {
            return style::font(s).pointSizeF();
        };
        // Strict steps are used where sizes must differ, and >= where two styles may share a size.
        QVERIFY(size(TextStyle::title2) > size(TextStyle::title3));
        QVERIFY(size(TextStyle::title3) > size(TextStyle::body));
        QVERIFY(size(TextStyle::body) >= size(TextStyle::callout));
        QVERIFY(size(TextStyle::callout) > size(TextStyle::caption));
        QVERIFY(size(TextStyle::caption) >= size(TextStyle::caption2));
        QCOMPARE(style::font(TextStyle::headline).weight(), QFont::DemiBold);
    }
};

TALLYFOLD_VIEW_TEST_MAIN(StyleTests)
#include "StyleTests.moc"
