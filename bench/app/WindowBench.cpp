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
#include "Platform/FreedMemory.h"
#include "Services/TemplateStore.h"
#include "StateBenchSupport.h"
#include "Views/Window/KPISummaryStrip.h"
#include "Views/Window/Startup.h"
#include "Views/Window/WorkbenchView.h"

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
using bench::longestStallWhileWorking;
using bench::median;
using bench::millisecondsOf;
using bench::report;
using bench::Stall;

namespace {

// Times each result from the moment it is set until the watched window has
// been painted with it.
class ResultToPaint : public QObject {
  public:
    explicit ResultToPaint(AppState& state) {
        // Connected before the window exists, so it runs before the window's
        // own slots: the clock starts when the result is set.
        connect(&state, &AppState::resultChanged, this, [this] {
            sinceResult_.start();
            armed_ = true;
        });
    }
    const std::vector<double>& times() const { return times_; }
    // Call once the window exists: its slots have then run for each result.
    void timeWindowSlots(AppState& state) {
        connect(&state, &AppState::resultChanged, this,
                [this] { slotTimes_.push_back(millisecondsOf(sinceResult_)); });
    }
    const std::vector<double>& slotTimes() const { return slotTimes_; }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && armed_) {
            armed_ = false;
            // A zero timer fires once this paint has been done.
            QTimer::singleShot(0, this, [this] { times_.push_back(millisecondsOf(sinceResult_)); });
        }
        return false;
    }

  private:
    QElapsedTimer sinceResult_;
    bool armed_ = false;
    std::vector<double> times_;
    std::vector<double> slotTimes_;
};

} // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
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
        keepFreedMemory();
    }
    QApplication app(argc, argv);
    QTemporaryDir templates;
    const TemplateStore store(std::filesystem::path(templates.path().toStdString()));
    AppServices services = AppServices::shared();
    services.templates = &store;
    AppState state(services);

    ResultToPaint shown(state);

    WorkbenchView window(state);
    window.resize(1280, 800);
    window.show();
    // The window's own paint event opens each repaint of its widgets; the
    // zero timer it starts fires once the whole repaint is done.
    window.installEventFilter(&shown);
    shown.timeWindowSlots(state);
    std::vector<double> stalls;
    std::vector<double> busy;
    const auto recordStall = [&](Stall stall) {
        stalls.push_back(stall.wall);
        busy.push_back(stall.busy);
    };
    const auto waitForPaint = [&](std::size_t count) {
        while (shown.times().size() < count) {
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        }
    };

    const Stall loadStall =
        longestStallWhileWorking(state, [&] { state.loadFile(files[0], SourceSide::sourceA); });
    report("load A: longest stall beyond 10 ms", loadStall.wall, "ms");
    report("load A: most main-thread work between two ticks", loadStall.busy, "ms");
    recordStall(longestStallWhileWorking(state, [&] { state.loadFile(files[1], SourceSide::sourceB); }));
    if (!state.result() || state.bannerError()) {
        std::fprintf(stderr, "no result: %s\n", state.bannerError().value_or("").c_str());
        return 1;
    }
    waitForPaint(1);
    std::printf("groups %zu, unmatched A %zu, unmatched B %zu\n", state.result()->matches.size(),
                state.result()->unmatchedA.size(), state.result()->unmatchedB.size());
    for (int run = 1; run < runs; ++run) {
        recordStall(longestStallWhileWorking(state, [&] { state.runReconciliation(); }));
        waitForPaint(static_cast<std::size_t>(run) + 1);
    }
    QElapsedTimer figures;
    figures.start();
    const auto tiles = kpiTiles(*state.result(), state.currencySymbol());
    report("the KPI strip's figures of the result", millisecondsOf(figures), "ms");
    std::printf("%d runs, allocator %s\n", runs, tuneAllocator ? "as in the application" : "glibc defaults");
    report("result set -> window painted it: median", median(shown.times()), "ms");
    report("result set -> window painted it: slowest",
           *std::max_element(shown.times().begin(), shown.times().end()), "ms");
    report("the window's own work when a result is set: median", median(shown.slotTimes()), "ms");
    report("load B + run, re-runs: longest stall beyond 10 ms, median", median(stalls), "ms");
    report("load B + run, re-runs: longest stall beyond 10 ms, worst",
           *std::max_element(stalls.begin(), stalls.end()), "ms");
    report("load B + run, re-runs: most main-thread work between ticks, median", median(busy), "ms");
    report("load B + run, re-runs: most main-thread work between ticks, worst",
           *std::max_element(busy.begin(), busy.end()), "ms");
    return 0;
}
