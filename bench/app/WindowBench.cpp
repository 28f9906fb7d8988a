// Measures the main window on a generated pair of files (tallyfold-bench gen):
// the time from a result being set to the window having painted it, and the
// longest stall of the main thread while the window shows the progress of a
// load and of each run.
//
//   window_bench PROCESSOR.csv BANK.csv [--runs N] [--default-allocator]
//
// Renders offscreen unless a display is given. --default-allocator leaves
// glibc's settings alone, to compare with the application's.
#include "App/AppState.h"
#include "Services/TemplateStore.h"
#include "Views/KPISummaryStrip.h"
#include "Views/Startup.h"
#include "Views/WorkbenchView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using namespace tallyfold;

namespace {

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

double milliseconds(const QElapsedTimer& timer) {
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// Notes when a widget has been painted.
class PaintWatch : public QObject {
  public:
    bool painted = false;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            painted = true;
        }
        return false;
    }
};

// Runs the event loop until the state is idle; returns the longest gap
// between ticks of a 10 ms timer beyond its period meanwhile.
double longestStall(AppState& state, const std::function<void()>& start) {
    QElapsedTimer sinceTick;
    double longest = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(10);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longest = std::max(longest, milliseconds(sinceTick) - 10.0);
        sinceTick.restart();
    });
    ticker.start();
    sinceTick.start();
    start();
    while (state.isWorking()) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    return longest;
}

void report(const char* what, double value, const char* unit) {
    std::printf("%-58s %10.2f %s\n", what, value, unit);
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> files;
    int runs = 5;
    bool tuneAllocator = true;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--runs" && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--default-allocator") {
            tuneAllocator = false;
        } else {
            files.push_back(arg);
        }
    }
    if (files.size() != 2) {
        std::fprintf(stderr, "usage: window_bench PROCESSOR.csv BANK.csv [--runs N] [--default-allocator]\n");
        return 64;
    }
    if (!startup::hasDisplay()) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    if (tuneAllocator) {
        startup::keepFreedMemory();
    }
    QApplication app(argc, argv);
    QTemporaryDir templates;
    const TemplateStore store(std::filesystem::path(templates.path().toStdString()));
    AppServices services = AppServices::shared();
    services.templates = &store;
    AppState state(services);

    // Connected before the window exists, so it runs before the window's own
    // slots: the clock starts when the result is set.
    QElapsedTimer sinceResult;
    QObject::connect(&state, &AppState::resultChanged, [&] { sinceResult.start(); });

    WorkbenchView window(state);
    window.resize(1280, 800);
    window.show();
    PaintWatch watch;
    auto* strip = window.findChild<KPISummaryStrip*>();
    strip->installEventFilter(&watch);

    std::vector<double> shown;
    std::vector<double> stalls;
    const auto waitForPaint = [&] {
        while (!watch.painted) {
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        }
        shown.push_back(milliseconds(sinceResult));
    };

    const double loadStall = longestStall(state, [&] { state.loadFile(files[0], SourceSide::sourceA); });
    report("load A: longest main-thread stall beyond 10 ms", loadStall, "ms");
    watch.painted = false;
    stalls.push_back(longestStall(state, [&] { state.loadFile(files[1], SourceSide::sourceB); }));
    if (!state.result() || state.bannerError()) {
        std::fprintf(stderr, "no result: %s\n", state.bannerError().value_or("").c_str());
        return 1;
    }
    waitForPaint();
    std::printf("groups %zu, unmatched A %zu, unmatched B %zu\n", state.result()->matches.size(),
                state.result()->unmatchedA.size(), state.result()->unmatchedB.size());
    for (int run = 1; run < runs; ++run) {
        watch.painted = false;
        stalls.push_back(longestStall(state, [&] { state.runReconciliation(); }));
        waitForPaint();
    }
    std::printf("%d runs, allocator %s\n", runs, tuneAllocator ? "as in the application" : "glibc defaults");
    report("result set -> window painted it: median", median(shown), "ms");
    report("result set -> window painted it: slowest", *std::max_element(shown.begin(), shown.end()), "ms");
    report("load B + run, re-runs: longest stall beyond 10 ms, median", median(stalls), "ms");
    report("load B + run, re-runs: longest stall beyond 10 ms, worst",
           *std::max_element(stalls.begin(), stalls.end()), "ms");
    return 0;
}
