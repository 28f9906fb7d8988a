#include "TestWorld.h"
#include "ViewTestSupport.h"
#include "Views/SettingsView.h"
#include "Views/WorkbenchView.h"

#include <QGraphicsEffect>
#include <memory>

using namespace tallyfold;

// The main window at 1280 × 800 in its four typical states, and the settings
// window, each in the light and the dark palette.
class WindowScreenshots : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::TestWorld> world;
    std::unique_ptr<AppState> state;
    std::unique_ptr<WorkbenchView> window;

    // Waits until the overlay and the toast have finished moving.
    void settle() {
        for (const char* layer : {"workingOverlay", "toastCapsule"}) {
            auto* widget = window->findChild<QWidget*>(QLatin1String(layer));
            QTRY_VERIFY(widget->isHidden() || !widget->graphicsEffect()->isEnabled());
        }
    }

  private slots:
    void init() {
        world = std::make_unique<testing::TestWorld>();
        state = world->makeState();
        window = std::make_unique<WorkbenchView>(*state);
        window->resize(1280, 800);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    void cleanup() {
        window.reset();
        state.reset();
        world.reset();
    }

    void emptyState() {
        settle();
        testing::saveScreenshots(*window, QStringLiteral("window-1-empty"));
    }

    void demoResult() {
        state->loadDemoDataset();
        QVERIFY(testing::waitUntil([&] { return state->result() && !state->isWorking(); }));
        state->showToast("Loaded demo: 14 matches");
        settle();
        testing::saveScreenshots(*window, QStringLiteral("window-2-demo-result"));
    }

    void workingOverlay() {
        state->setProgressValue(0.45);
        state->setProgressMessage("Normalizing dates & integer cents\u2026");
        state->setIsWorking(true);
        settle();
        testing::saveScreenshots(*window, QStringLiteral("window-3-working"));
    }

    void errorBanner() {
        state->setBannerError(
            "Could not read \u201cstatement.csv\u201d: the file has no header row with a date, "
            "an amount and a description. Check that it is a CSV export from your bank and "
            "not a PDF or spreadsheet saved with another extension; then open it again from "
            "the rail or with File \u25b8 Open Source B CSV\u2026");
        settle();
        testing::saveScreenshots(*window, QStringLiteral("window-4-error-banner"));
    }

    void settingsWindow() {
        SettingsView settings(*state);
        settings.show();
        QVERIFY(QTest::qWaitForWindowExposed(&settings));
        testing::saveScreenshots(settings, QStringLiteral("settings"));
    }
};

TALLYFOLD_VIEW_TEST_MAIN(WindowScreenshots)
#include "WindowScreenshots.moc"
