/*
 * Sets up the look that view tests run in and gives them shared helpers. useApplicationLook
 * installs the fallback icon theme, the workbench style built around Fusion, and that style's
 * standard light palette; TALLYFOLD_VIEW_TEST_MAIN calls it once before any test runs.
 * saveScreenshots and several tests change the application-wide palette, so each of them puts back
 * the standard palette that useApplicationLook set up. turnWheel builds a wheel event and delivers
 * it the way the window system would.
 */
#include "ViewTestSupport.h"

#include "Views/Kit/SymbolIcons.h"
#include "Views/Kit/WorkbenchStyle.h"

#include <QApplication>
#include <QDir>
#include <QStyle>
#include <QStyleFactory>
#include <QWheelEvent>
#include <QWidget>
#include <QtTest/qtestspontaneevent.h>

namespace tallyfold::testing {

void useApplicationLook() {
    icons::installFallbackTheme();
    // QApplication takes ownership of the style it is given, and the Fusion style is handed to the
    // workbench style's constructor. The palette is set explicitly so every test starts from the
    // style's light palette rather than the desktop's.
    QApplication::setStyle(new style::WorkbenchStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
    QApplication::setPalette(QApplication::style()->standardPalette());
}

QPalette darkPalette() {
    QPalette dark;
    const QColor window(45, 45, 48);
    const QColor base(30, 30, 32);
    const QColor text(235, 235, 240);
    dark.setColor(QPalette::Window, window);
    dark.setColor(QPalette::WindowText, text);
    dark.setColor(QPalette::Base, base);
    dark.setColor(QPalette::AlternateBase, QColor(40, 40, 43));
    dark.setColor(QPalette::Text, text);
    dark.setColor(QPalette::Button, QColor(58, 58, 62));
    dark.setColor(QPalette::ButtonText, text);
    dark.setColor(QPalette::ToolTipBase, base);
    dark.setColor(QPalette::ToolTipText, text);
    dark.setColor(QPalette::PlaceholderText, QColor(150, 150, 155));
    dark.setColor(QPalette::Highlight, QColor(10, 132, 255));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    dark.setColor(QPalette::Link, QColor(64, 156, 255));
    dark.setColor(QPalette::Light, QColor(80, 80, 85));
    dark.setColor(QPalette::Midlight, QColor(66, 66, 70));
    dark.setColor(QPalette::Mid, QColor(50, 50, 54));
    dark.setColor(QPalette::Dark, QColor(20, 20, 22));
    dark.setColor(QPalette::Shadow, Qt::black);
    // setColor without a group sets all three colour groups at once, so these last three calls
    // override only the Disabled group, which dims disabled text.
    dark.setColor(QPalette::Disabled, QPalette::WindowText, QColor(120, 120, 125));
    dark.setColor(QPalette::Disabled, QPalette::Text, QColor(120, 120, 125));
    dark.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(120, 120, 125));
    return dark;
}

void saveScreenshots(QWidget& window, const QString& name) {
    // TALLYFOLD_SCREENSHOT_DIR must be defined at build time as a string literal. mkpath creates
    // the folder and any missing parents, and does nothing if they already exist.
    const QDir folder(QStringLiteral(TALLYFOLD_SCREENSHOT_DIR));
    QDir().mkpath(folder.path());
    const QPalette light = QApplication::style()->standardPalette();
    for (const auto& [suffix, palette] :
         {std::pair{QStringLiteral("light"), light}, std::pair{QStringLiteral("dark"), darkPalette()}}) {
        // Processing events delivers the palette-change events to the widgets before the grab, so
        // the picture shows the new colours.
        QApplication::setPalette(palette);
        QApplication::processEvents();
        const QString file = folder.filePath(name + QLatin1Char('-') + suffix + QStringLiteral(".png"));
        QVERIFY2(window.grab().save(file), qPrintable(file));
    }
    // Puts the light palette back so tests that run afterwards see the standard colours.
    QApplication::setPalette(light);
    QApplication::processEvents();
}

void turnWheel(QWidget& widget, int notches, const QPoint* at) {
    const QPoint point = at != nullptr ? *at : widget.rect().center();
    // The window system hands the event to the innermost widget under the pointer.
    QWidget* child = widget.childAt(point);
    QWidget& target = child != nullptr ? *child : widget;
    // Converts the point from `widget`'s coordinates into the target's. For example, a child
    // placed at (10, 5) with the point at (50, 20) receives (40, 15).
    const QPointF position = target.mapFrom(&widget, point);
    // One notch is 120 units of angle delta, and positive y means away from the user. So notches =
    // -1 gives (0, -120), which is toward the user. The pixel delta stays empty and the delta is
    // not inverted.
    QWheelEvent event(position, target.mapToGlobal(position), QPoint(), QPoint(0, 120 * notches),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // Marked as spontaneous, the event is treated by notify like one from the window system. An
    // unaccepted wheel event is then passed on to the target's parents.
    QSpontaneKeyEvent::setSpontaneous(&event);
    // Delivery is synchronous, so any scrolling or value change has already happened when this
    // returns.
    QApplication::instance()->notify(&target, &event);
}

} // namespace tallyfold::testing
