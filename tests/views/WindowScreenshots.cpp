/*
 * Saves screenshots of the main window and the settings window, each in the light and the dark
 * palette, instead of checking layout. Each slot puts the shared state into one situation, waits
 * for the animated layers to stop, and writes the images through testing::saveScreenshots.
 * loadDemo loads the demo, pins the result's run time and shows a toast of fixed text, so the
 * images come out the same every time. settle waits on the working overlay and the toast capsule.
 * The numbers in the file names order the pictures and do not follow the order of the slots.
 */
#include "OpenWorkbench.h"
#include "TestWorld.h"
#include "ViewTestSupport.h"
#include "Views/Rail/ColumnMappingSection.h"
#include "Views/Rail/ConfigRailView.h"
#include "Views/Rail/SourceCardView.h"
#include "Views/Settings/SettingsView.h"
#include "Views/Window/WorkbenchView.h"

#include <QGraphicsEffect>
#include <memory>

using namespace tallyfold;

// The main window at 1280 × 800 in its four typical states, and the settings
// window, each in the light and the dark palette.
class WindowScreenshots : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::OpenWorkbench> open;

    // The demo's result, its run time fixed so that the pictures are the same
    // every time, with a toast of a fixed text.
    void loadDemo(const char* toast) {
        // Waits until a result exists and work has stopped. Only then is the demo's reconciliation
        // complete and ready to edit.
        open->state->loadDemoDataset();
        QVERIFY(testing::waitUntil([&] { return open->state->result() && !open->state->isWorking(); }));
        // The result is copied, changed and set back, so the views show the fixed 4 ms rather than
        // the measured time.
        ReconciliationResult result = *open->state->result();
        result.durationMs = 4;
        open->state->setResult(std::move(result));
        // The toast text comes from the caller, so each picture can show its own message.
        open->state->showToast(toast);
    }

    // Waits until the overlay and the toast have finished moving.
    void settle() {
        for (const char* layer : {"workingOverlay", "toastCapsule"}) {
            auto* widget = open->window.findChild<QWidget*>(QLatin1String(layer));
            // A layer counts as still when it is hidden or its graphics effect is disabled. Both
            // layers must exist under these object names and carry an effect while visible,
            // because the pointers are used without checks. QTRY_VERIFY polls until the condition
            // holds or the time runs out.
            QTRY_VERIFY(widget->isHidden() || !widget->graphicsEffect()->isEnabled());
        }
    }

  private slots:
    void init() {
        open = std::make_unique<testing::OpenWorkbench>();
        QVERIFY(QTest::qWaitForWindowExposed(&open->window));
    }
    void cleanup() { open.reset(); }

    void emptyState() {
        settle();
        // Right after init the window is in its empty state, so there is nothing to arrange.
        testing::saveScreenshots(open->window, QStringLiteral("window-1-empty"));
    }

    void demoResult() {
        loadDemo("Loaded demo: 14 matches");
        settle();
        testing::saveScreenshots(open->window, QStringLiteral("window-2-demo-result"));
    }

    void demoResultWithTheColumnMappingsOpen() {
        // The toast text is only what appears in the picture; it is independent of the demo's real
        // numbers.
        loadDemo("Reconciled in 3 ms \u00b7 86% matched");
        auto* rail = open->window.findChild<ConfigRailView*>();
        QVERIFY(rail != nullptr);
        // The sections are expanded after the demo has loaded, so the mapping pickers show the
        // demo's columns.
        rail->sourceCardA()->mappingSection()->setExpanded(true);
        rail->sourceCardB()->mappingSection()->setExpanded(true);
        settle();
        testing::saveScreenshots(open->window, QStringLiteral("window-5-rail-mappings"));
    }

    void workingOverlay() {
        open->state->setProgressValue(0.45);
        open->state->setProgressMessage("Normalizing dates & integer cents\u2026");
        // The working flag is what brings up the overlay; the progress value and message set just
        // before are what it shows.
        open->state->setIsWorking(true);
        settle();
        testing::saveScreenshots(open->window, QStringLiteral("window-3-working"));
    }

    void errorBanner() {
        // A long message shows how the banner shortens text that does not fit.
        open->state->setBannerError(
            "Could not read \u201cstatement.csv\u201d: the file has no header row with a date, "
            "an amount and a description. Check that it is a CSV export from your bank and "
            "not a PDF or spreadsheet saved with another extension; then open it again from "
            "the rail or with File \u25b8 Open Source B CSV\u2026");
        settle();
        testing::saveScreenshots(open->window, QStringLiteral("window-4-error-banner"));
    }

    void settingsWindow() {
        SettingsView settings(*open->state);
        settings.show();
        QVERIFY(QTest::qWaitForWindowExposed(&settings));
        // This captures the settings window rather than the main window. `settings` is destroyed
        // at the end of the slot.
        testing::saveScreenshots(settings, QStringLiteral("settings"));
    }
};

TALLYFOLD_VIEW_TEST_MAIN(WindowScreenshots)
#include "WindowScreenshots.moc"
