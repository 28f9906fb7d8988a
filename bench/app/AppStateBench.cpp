// Measures the workbench state on a generated pair of files (tallyfold-bench gen):
// how long the event loop stalls while a file loads and the run works, how long
// the results search takes for a typed query, how long each review edit and its
// undo take, and how much memory forty undo snapshots add to the result.
//
//   app_state_bench PROCESSOR.csv BANK.csv
#include "App/AppState.h"
#include "App/Clock.h"
#include "Engines/CSV/DirtyCSVParser.h"
#include "Engines/Export/XLSXExporter.h"
#include "Engines/Reconciliation/ReconciliationEngine.h"
#include "Services/TemplateStore.h"
#include "StateBenchSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <malloc.h>
#include <string>
#include <vector>

using namespace tallyfold;
using bench::longestStallWhileWorking;
using bench::median;
using bench::report;

namespace {

// Takes the wall time of one synchronous call in milliseconds, from the timer's nanosecond count;
// work the state posts to the event loop for later falls outside the figure.
double millisecondsOf(const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// Adds glibc's mallinfo2 bytes in use in the arena (uordblks) to the bytes in separately mapped
// blocks (hblkhd), so large and small live allocations both count; only the difference between two
// calls is used.
std::size_t heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Any other argument count ends with the usage-error exit code 64 before anything is loaded.
    if (argc != 3) {
        std::fprintf(stderr, "usage: app_state_bench PROCESSOR.csv BANK.csv\n");
        return 64;
    }
    // Points the state's template store at a fresh temporary directory that is removed when main
    // returns, while the other services stay the shared ones.
    QTemporaryDir templates;
    const TemplateStore store(std::filesystem::path(templates.path().toStdString()));
    AppServices services = AppServices::shared();
    services.templates = &store;
    AppState state(services);

    QElapsedTimer wall;
    wall.start();
    // The helper returns once the state is idle and one more 10 ms tick has passed; wall.restart()
    // then yields the milliseconds since the previous start, so each wall figure spans one whole
    // load including that wait.
    const double stallA =
        longestStallWhileWorking(state, [&] { state.loadFile(argv[1], SourceSide::sourceA); }).wall;
    report("load A: wall time", static_cast<double>(wall.restart()), "ms");
    report("load A: longest event-loop stall beyond 10 ms", stallA, "ms");
    // Loading the second side is expected to produce a result as well, since a missing result
    // right after it is treated as failure below.
    const double stallB =
        longestStallWhileWorking(state, [&] { state.loadFile(argv[2], SourceSide::sourceB); }).wall;
    report("load B and run: wall time", static_cast<double>(wall.restart()), "ms");
    report("load B and run: longest event-loop stall beyond 10 ms", stallB, "ms");
    // A missing result and a banner error both end the run with exit code 1; value_or("") keeps
    // the message printable when there is no error text.
    if (!state.result() || state.bannerError()) {
        std::fprintf(stderr, "no result: %s\n", state.bannerError().value_or("").c_str());
        return 1;
    }
    const ReconciliationResult& result = *state.result();
    std::printf("groups %zu, unmatched A %zu, unmatched B %zu\n", result.matches.size(),
                result.unmatchedA.size(), result.unmatchedB.size());

    // A typed query: each prefix of a word from the data, as a user types it.
    const std::string word =
        result.unmatchedA.empty() ? "payout" : result.unmatchedA[0].description.str().substr(0, 6);
    std::vector<double> typed;
    std::size_t hits = 0;
    // For "payout" this sets "p", "pa", and so on up to "payout", timing six filter calls; hits
    // keeps the count for the full word.
    for (std::size_t length = 1; length <= word.size(); ++length) {
        state.setSearchQuery(word.substr(0, length));
        typed.push_back(millisecondsOf([&] { hits = state.filteredMatches().size(); }));
    }
    report(("filteredMatches, typed \"" + word + "\": median").c_str(), median(typed), "ms");
    report("filteredMatches, typed query: slowest prefix", *std::max_element(typed.begin(), typed.end()),
           "ms");
    std::printf("  (%zu groups for the full word)\n", hits);
    // The empty query gives the unfiltered baseline, and a query that matches nothing shows the
    // cost of scanning every group without keeping any.
    state.setSearchQuery("");
    report("filteredMatches, empty query", millisecondsOf([&] { hits = state.filteredMatches().size(); }),
           "ms");
    state.setSearchQuery("zzzz-no-such-text");
    report("filteredMatches, query without hits",
           millisecondsOf([&] { hits = state.filteredMatches().size(); }), "ms");
    report("filteredUnmatchedA, query without hits",
           millisecondsOf([&] { hits = state.filteredUnmatchedA().size(); }), "ms");
    // The query is cleared so the edits below see the whole result.
    state.setSearchQuery("");

    // Memory of the result: a deep copy, list by list.
    const std::size_t before = heapInUse();
    {
        // The three vectors stay alive until the closing brace, so the heap difference is the
        // result's size and they are already inside the baseline taken for the edits.
        const auto matches = result.matches.toVector();
        const auto unmatchedA = result.unmatchedA.toVector();
        const auto unmatchedB = result.unmatchedB.toVector();
        const std::size_t resultBytes = heapInUse() - before;
        report("result size (deep copy)", static_cast<double>(resultBytes) / 1e6, "MB");

        // Forty edits spread over the result, each leaving a snapshot.
        const std::size_t beforeEdits = heapInUse();
        std::vector<double> approve, reject, link, undo;
        // Example: with 1,400 groups step is 100, so the 40 edits visit indices 0, 100 and onward
        // up to 3,900, taken modulo 1,400, and wrap around the list almost three times.
        const std::size_t step = std::max<std::size_t>(1, result.matches.size() / 14);
        for (int i = 0; i < 40; ++i) {
            // The result is read again on every pass because each edit can replace it.
            const std::size_t at = (static_cast<std::size_t>(i) * step) % state.result()->matches.size();
            const Uuid id = state.result()->matches[at].id;
            // i % 3 rotates the edit kinds over i = 0 to 39: 14 approvals, 13 rejections and 13
            // manual links.
            switch (i % 3) {
            case 0:
                approve.push_back(millisecondsOf([&] { state.approveMatch(id); }));
                break;
            case 1:
                reject.push_back(millisecondsOf([&] { state.rejectMatch(id); }));
                break;
            default: {
                // The two records are copied out before the call, so they do not refer into lists
                // that the link changes.
                const TransactionRecord a =
                    state.result()->unmatchedA[at % state.result()->unmatchedA.size()];
                const TransactionRecord b =
                    state.result()->unmatchedB[at % state.result()->unmatchedB.size()];
                link.push_back(millisecondsOf([&] { state.createManualMatch({a}, {b}); }));
            }
            }
        }
        // Bytes still held after the 40 edits, set against the deep-copy size below as a
        // percentage.
        const std::size_t snapshotBytes = heapInUse() - beforeEdits;
        report("40 edits with their snapshots: added memory", static_cast<double>(snapshotBytes) / 1e6, "MB");
        report("  as a share of the result",
               100.0 * static_cast<double>(snapshotBytes) / static_cast<double>(resultBytes), "%");
        report("approve: median", median(approve), "ms");
        report("reject: first (sorts the engine's unmatched order)", reject.front(), "ms");
        report("reject: median", median(reject), "ms");
        report("manual link: median", median(link), "ms");
        // Undoes until nothing is left, timing each step separately.
        while (state.canUndo()) {
            undo.push_back(millisecondsOf([&] { state.undo(); }));
        }
        report("undo: median", median(undo), "ms");
        report("undo: slowest", *std::max_element(undo.begin(), undo.end()), "ms");
    }
    // The copies have been freed by now, and this run replaces the edited result.
    const double stallRerun = longestStallWhileWorking(state, [&] { state.runReconciliation(); }).wall;
    report("re-run replacing the result: longest stall beyond 10 ms", stallRerun, "ms");
    return 0;
}
