/*
 * Tests the application's entry points. startup::hasDisplay is checked against combinations of
 * environment variables, and nameFilter against lists of extensions. Preferences must open a
 * single settings window, which keeps working while a window-modal sheet is open and closes from
 * the keyboard. The empty state's Source A and demo buttons are also checked. Each test builds its
 * own TestWorld and app or window, and ScopedEnv undoes environment changes when a test row ends.
 */
#include "TestWorld.h"
#include "ViewTestSupport.h"
#include "Views/Rail/RuleStepper.h"
#include "Views/Settings/SettingsView.h"
#include "Views/Window/EmptyStateView.h"
#include "Views/Window/FileDialogPanels.h"
#include "Views/Window/MenuCommands.h"
#include "Views/Window/Startup.h"
#include "Views/Window/TallyfoldApp.h"
#include "Views/Window/WorkbenchView.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QToolButton>
#include <cstdlib>

using namespace tallyfold;

namespace {

// Sets or unsets an environment variable for one scope.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const QString& value)
        : name_(name), saved_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name)) {
        // A null QString unsets the variable, while an empty one sets it to the empty string; the
        // data rows use this to tell "no DISPLAY" from "empty DISPLAY".
        if (value.isNull()) {
            qunsetenv(name);
        } else {
            qputenv(name, value.toUtf8());
        }
    }
    // Puts back the earlier value only if the variable was set before; otherwise it removes what
    // the constructor set.
    ~ScopedEnv() { had_ ? qputenv(name_, saved_) : qunsetenv(name_); }

  private:
    const char* name_;
    QByteArray saved_;
    bool had_;
};

QPushButton* buttonNamed(QWidget& parent, const char* name) {
    // Searches children recursively by object name; returns null if none matches.
    return parent.findChild<QPushButton*>(QLatin1String(name));
}

} // namespace

class AppEntryTests : public QObject {
    Q_OBJECT

  private slots:
    void aDisplayIsFoundInTheEnvironment_data() {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("wayland");
        QTest::addColumn<bool>("found");
        const QString none;
        QTest::newRow("nothing") << none << none << none << false;
        QTest::newRow("empty DISPLAY") << none << QString("") << none << false;
        QTest::newRow("X11") << none << QString(":0") << none << true;
        QTest::newRow("Wayland") << none << none << QString("wayland-0") << true;
        // A forced xcb platform with no DISPLAY finds nothing, while offscreen is found with no
        // display variables at all.
        QTest::newRow("xcb without a server") << QString("xcb") << none << none << false;
        QTest::newRow("offscreen needs none") << QString("offscreen") << none << none << true;
    }
    void aDisplayIsFoundInTheEnvironment() {
        QFETCH(QString, platform);
        QFETCH(QString, display);
        QFETCH(QString, wayland);
        QFETCH(bool, found);
        // The three guards restore in reverse order at the end of each row, so one row's variables
        // never reach the next.
        const ScopedEnv a("QT_QPA_PLATFORM", platform);
        const ScopedEnv b("DISPLAY", display);
        const ScopedEnv c("WAYLAND_DISPLAY", wayland);
        QCOMPARE(startup::hasDisplay(), found);
    }

    void panelsFilterByTheAllowedExtensions() {
        QCOMPARE(nameFilter({"csv", "tsv", "txt"}), QStringLiteral("CSV files (*.csv *.tsv *.txt)"));
        QCOMPARE(nameFilter({"csv"}), QStringLiteral("CSV files (*.csv)"));
        QCOMPARE(nameFilter({"xlsx"}), QStringLiteral("Excel workbooks (*.xlsx)"));
    }

    void preferencesOpensOneSettingsWindowAndRaisesIt() {
        testing::TestWorld world;
        TallyfoldApp app(world.services());
        // No settings window exists before Preferences is first triggered.
        QVERIFY(!app.settings());
        app.window().commands().preferences->trigger();
        SettingsView* first = app.settings();
        QVERIFY(first);
        QVERIFY(first->isVisible());
        QVERIFY(first->isWindow());
        app.window().commands().preferences->trigger();
        // A second trigger reuses the same window instead of making another.
        QCOMPARE(app.settings(), first);
        // Both windows show the same state.
        first->currencySegment(1)->click();
        // Segment 1 sets the euro sign in the AppState that both windows share.
        QCOMPARE(app.state().currencySymbol(), "\u20ac");
    }

    // A sheet of the main window is modal to that window only: the settings
    // window, a window of its own, works while the sheet is open.
    void theSettingsWindowWorksWhileASheetIsOpen_data() {
        QTest::addColumn<QString>("sheet");
        QTest::newRow("feedback") << QStringLiteral("feedback");
        QTest::newRow("manual match") << QStringLiteral("manual match");
        QTest::newRow("save template") << QStringLiteral("save template");
    }
    void theSettingsWindowWorksWhileASheetIsOpen() {
        QFETCH(QString, sheet);
        testing::TestWorld world;
        TallyfoldApp app(world.services());
        app.show();
        QVERIFY(QTest::qWaitForWindowExposed(&app.window()));
        app.showSettings();
        SettingsView& settings = *app.settings();
        QVERIFY(QTest::qWaitForWindowExposed(&settings));
        // A child of the main window would be blocked along with it.
        QCOMPARE(settings.parentWidget(), nullptr);
        AppState& state = app.state();
        state.setResult(ReconciliationResult{});
        if (sheet == "feedback") {
            state.setShowingFeedbackSheet(true);
        } else if (sheet == "manual match") {
            state.setShowingManualMatchSheet(true);
        } else {
            state.setShowingSaveTemplateSheet(true);
        }
        // The sheet is a QDialog child of the main window. It must be window-modal and the active
        // modal widget, or the clicks below would be blocked.
        auto* dialog = app.window().findChild<QDialog*>();
        QVERIFY(dialog != nullptr && dialog->isVisible());
        QCOMPARE(dialog->windowModality(), Qt::WindowModal);
        QVERIFY(QApplication::activeModalWidget() == dialog);
        // QTest sends real mouse events, which modality would swallow; segment 2 gives the pound
        // sign.
        QTest::mouseClick(settings.currencySegment(2), Qt::LeftButton);
        QCOMPARE(state.currencySymbol(), "\u00a3");
        // The first stepper's last tool button raises the date tolerance by one from its default.
        QTest::mouseClick(settings.stepper(0)->findChildren<QToolButton*>().constLast(), Qt::LeftButton);
        QCOMPARE(state.rules().dateToleranceDays, MatchingRules().dateToleranceDays + 1);
        QVERIFY(dialog->isVisible());
    }

    void theSettingsWindowClosesWithEscapeAndCtrlW_data() {
        QTest::addColumn<QKeySequence>("keys");
        QTest::newRow("Escape") << QKeySequence(Qt::Key_Escape);
        QTest::newRow("Ctrl+W") << QKeySequence(Qt::CTRL | Qt::Key_W);
    }
    void theSettingsWindowClosesWithEscapeAndCtrlW() {
        QFETCH(QKeySequence, keys);
        testing::TestWorld world;
        TallyfoldApp app(world.services());
        app.showSettings();
        SettingsView& settings = *app.settings();
        settings.activateWindow();
        // Key events reach only the active window, so this waits until it is active.
        QVERIFY(QTest::qWaitForWindowActive(&settings));
        QTest::keySequence(&settings, keys);
        QVERIFY(!settings.isVisible());
        // Closing only hides the window, so the same object is shown again.
        app.showSettings(); // and it opens again
        QVERIFY(settings.isVisible());
    }

    void theEmptyStateOffersTheDemoAndSourceA() {
        testing::TestWorld world;
        auto state = world.makeState();
        WorkbenchView window(*state);
        window.show();
        auto* empty = window.findChild<EmptyStateView*>();
        QVERIFY(empty->isVisible());
        QPushButton* open = buttonNamed(*empty, "emptyStateOpenA");
        QCOMPARE(open->text(), QStringLiteral("Open Source A\u2026"));
        QCOMPARE(open->toolTip(),
                 QStringLiteral("Choose Source A CSV file (%1)")
                     .arg(window.commands().openSourceA->shortcut().toString(QKeySequence::NativeText)));
        // The tooltip takes its text from the action's shortcut and is also pinned to the literal
        // Ctrl+O.
        QCOMPARE(open->toolTip(), QStringLiteral("Choose Source A CSV file (Ctrl+O)"));
        state->setTableA(ParsedCSVTable{});
        // With table A loaded, the button still asks the test panels to open the Source A picker;
        // each request is recorded rather than shown.
        open->click(); // Source A, whatever is loaded already
        QCOMPARE(world.panels.openRequests.at(0).title, "Select Source A CSV File");

        QPushButton* demo = buttonNamed(*empty, "emptyStateDemo");
        QCOMPARE(demo->text(), QStringLiteral("Load Demo (Stripe Payouts vs Mercury Bank)"));
        demo->click();
        // The demo loads asynchronously; once a result exists and work has stopped, the empty
        // state must hide.
        QVERIFY(testing::waitUntil([&] { return state->result() && !state->isWorking(); }));
        QVERIFY(!empty->isVisible());
    }
};

TALLYFOLD_VIEW_TEST_MAIN(AppEntryTests)
#include "AppEntryTests.moc"
