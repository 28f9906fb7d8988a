#pragma once

#include <QPalette>
#include <QString>
#include <QTest>

class QWidget;
class QPoint;

namespace tallyfold::testing {

// Gives the test application the look the windows are built for: the
// freedesktop icon theme, the workbench style over Fusion, and Fusion's light
// palette.
void useApplicationLook();

// A dark palette of the kind desktop themes use, for checking that text
// stays readable.
QPalette darkPalette();

// Renders `window` in the light and in the dark palette and writes
// `<name>-light.png` and `<name>-dark.png` to the screenshot folder; the
// light palette is back in place afterwards.
void saveScreenshots(QWidget& window, const QString& name);

// Turns the mouse wheel over `widget` at `at` (its centre when null) by
// `notches` notches away from the user, or toward the user when negative. The
// event travels as the window system's does: to the innermost widget there
// and, unaccepted, on to its parents.
void turnWheel(QWidget& widget, int notches, const QPoint* at = nullptr);

} // namespace tallyfold::testing

// QTEST_MAIN with the application's look in place before the first test.
#define TALLYFOLD_VIEW_TEST_MAIN(TestClass)                                                                  \
    int main(int argc, char** argv) {                                                                        \
        QApplication app(argc, argv);                                                                        \
        tallyfold::testing::useApplicationLook();                                                            \
        TestClass test;                                                                                      \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&test, argc, argv);                                                              \
    }
