// Measures the review panes on a generated pair of files (tallyfold-bench gen):
// how long the main thread is busy, until the visible table has been painted
// again, when a search character is typed, a tab is chosen, a row is selected
// (until the inspector shows it) and the table is scrolled.
//
//   results_view_bench PROCESSOR.csv BANK.csv
#include "App/AppState.h"
#include "Services/TemplateStore.h"
#include "Views/Inspector/DetailInspectorView.h"
#include "Views/Results/ResultsTableView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QSplitter>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using namespace tallyfold;

namespace {

// median() sorts in place and takes the upper middle, e.g. index 2 of four values; an empty list
// gives 0 for both figures.
struct Figures {
    std::vector<double> values;
    double median() {
        std::sort(values.begin(), values.end());
        return values.empty() ? 0 : values[values.size() / 2];
    }
    double slowest() const { return values.empty() ? 0 : *std::max_element(values.begin(), values.end()); }
};

// The change and the painting of what it made dirty, as one stretch of
// main-thread work (the repaint request is a posted event).
double millisecondsUntilPainted(const std::function<void()>& change) {
    QElapsedTimer timer;
    timer.start();
    change();
    // The repaint is a posted event, so running the pending events here brings the paint inside
    // the timed stretch.
    QApplication::processEvents();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// Sleeps in the event loop for at most 50 ms at a time before checking again; there is no timeout,
// so a condition that never becomes true blocks forever.
void waitUntil(const std::function<bool()>& done) {
    while (!done()) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
}

// Taking Figures by value lets median() sort a copy, leaving the caller's order as it was.
void report(const char* what, Figures figures, const char* target) {
    std::printf("%-44s median %8.2f ms   slowest %8.2f ms   (target %s)\n", what, figures.median(),
                figures.slowest(), target);
}

} // namespace

int main(int argc, char** argv) {
    // Falls back to offscreen rendering only when no platform has been chosen, so the bench also
    // runs without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: results_view_bench PROCESSOR.csv BANK.csv\n");
        return 64;
    }
    QTemporaryDir templates;
    const TemplateStore store(std::filesystem::path(templates.path().toStdString()));
    AppServices services = AppServices::shared();
    services.templates = &store;
    AppState state(services);
    // Each load waits until the state is idle before the next starts, so the run after the second
    // file sees both sides.
    state.loadFile(argv[1], SourceSide::sourceA);
    waitUntil([&] { return !state.isWorking(); });
    state.loadFile(argv[2], SourceSide::sourceB);
    waitUntil([&] { return !state.isWorking(); });
    if (!state.result()) {
        std::fprintf(stderr, "no result: %s\n", state.bannerError().value_or("").c_str());
        return 1;
    }
    QElapsedTimer indexing;
    indexing.start();
    // The search index is built after the result arrives; this waits until it covers the current
    // result so the timings below include no indexing.
    waitUntil([&] { return state.searchIndex().covers(*state.result()); });
    std::printf("groups %zu, unmatched A %zu, unmatched B %zu; search index ready %lld ms after the result\n",
                state.result()->matches.size(), state.result()->unmatchedA.size(),
                state.result()->unmatchedB.size(), static_cast<long long>(indexing.elapsed()));

    // The filter alone, for comparison with the painted figures below.
    Figures filterOnly;
    // Each literal is copied into a std::string so substr gives the typed prefixes.
    for (const std::string word : {"acme", "stripe"}) {
        for (std::size_t length = 1; length <= word.size(); ++length) {
            state.setSearchQuery(word.substr(0, length));
            QElapsedTimer timer;
            timer.start();
            const std::size_t kept = state.filteredMatches().size();
            filterOnly.values.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
            if (length == word.size()) {
                std::printf("\"%s\" keeps %zu groups\n", word.c_str(), kept);
            }
        }
    }
    // The query is cleared before the views exist so their first paint shows every group.
    state.setSearchQuery({});
    report("filteredMatches alone, typed query", filterOnly, "-");

    QSplitter window(Qt::Horizontal);
    // After addWidget the splitter owns both views; results is kept for reaching its table.
    auto* results = new ResultsTableView(state);
    window.addWidget(results);
    window.addWidget(new DetailInspectorView(state));
    window.resize(1280, 800);
    window.show();
    // Lets the first show and paint happen before anything is timed.
    QApplication::processEvents();

    // Typing words from the data, one character at a time, then erasing them.
    Figures typed;
    for (const std::string word : {"globex", "orchid", "starter", "payout"}) {
        for (std::size_t length = 1; length <= word.size(); ++length) {
            typed.values.push_back(
                millisecondsUntilPainted([&] { state.setSearchQuery(word.substr(0, length)); }));
        }
        // The post-decrement yields size − 1 down to 0, so "globex" is erased through "globe" to
        // the empty query: six typed and six erased prefixes for each word.
        for (std::size_t length = word.size(); length-- > 0;) {
            typed.values.push_back(
                millisecondsUntilPainted([&] { state.setSearchQuery(word.substr(0, length)); }));
        }
    }
    report("typed search character, All Matches", typed, "< 100 ms");

    Figures tabs;
    for (int round = 0; round < 5; ++round) {
        // Five rounds through every tab, each switch timed until painted.
        for (const ResultFilterTab tab : EnumCases<ResultFilterTab>::all) {
            tabs.values.push_back(millisecondsUntilPainted([&] { state.setSelectedFilter(tab); }));
        }
    }
    report("switching tabs", tabs, "< 50 ms");

    // Typing is also measured in the Unmatched B pane, whose table may filter differently.
    state.setSelectedFilter(ResultFilterTab::unmatchedB);
    const std::string word = "debit";
    Figures typedUnmatched;
    for (std::size_t length = 1; length <= word.size(); ++length) {
        typedUnmatched.values.push_back(
            millisecondsUntilPainted([&] { state.setSearchQuery(word.substr(0, length)); }));
    }
    state.setSearchQuery({});
    report("typed search character, Unmatched B", typedUnmatched, "< 100 ms");

    // Events are run after switching back so the table holds the All Matches rows before they are
    // counted.
    state.setSelectedFilter(ResultFilterTab::allMatches);
    QTableView& table = *results->matchTable();
    QApplication::processEvents();
    Figures selecting;
    const int rows = table.model()->rowCount();
    for (int i = 0; i < 40; ++i) {
        // The product is taken as long long so it cannot overflow int; 7919 × 131 = 1,037,389, so
        // with 1,000 rows i = 1 selects row 389, scattering the 40 selections over the table.
        const int row = static_cast<int>((static_cast<long long>(i) * 7919 * 131) % rows);
        selecting.values.push_back(millisecondsUntilPainted([&] {
            table.selectionModel()->select(table.model()->index(row, 0),
                                           QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        }));
    }
    report("selecting a row until the inspector shows it", selecting, "< 16 ms");

    Figures scrolling;
    QScrollBar& bar = *table.verticalScrollBar();
    for (int step = 0; step < 200; ++step) {
        // The first 100 steps move a third of a page each (with a page step of 30: 0, 10, 20 and
        // so on); the next 100 jump by a hundredth of the maximum across the whole range.
        const int value = step < 100 ? step * bar.pageStep() / 3 : bar.maximum() / 100 * (step - 100);
        scrolling.values.push_back(millisecondsUntilPainted([&] { bar.setValue(value); }));
    }
    report("scrolling one step", scrolling, "never > 16 ms");
    return 0;
}
