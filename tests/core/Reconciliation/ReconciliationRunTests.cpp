#include "EngineRecords.h"
#include "Models/Cancellation.h"

#include <atomic>
#include <gtest/gtest.h>
#include <set>
#include <thread>

namespace tallyfold {
namespace {

using testing::Row;
using Report = std::pair<double, std::string>;

const Report exactReport{0.1, "Running exact 1:1 integer-cents matching\u2026"};
const Report batchingReport{0.45, "Running bounded 1:N subset-sum batching\u2026"};
const Report fuzzyReport{0.78, "Scoring fuzzy review candidates\u2026"};
const Report completeReport{1.0, "Reconciliation complete"};

MatchingRules rulesWith(bool batching, bool fuzzy) {
    MatchingRules rules;
    rules.enableOneToNBatching = batching;
    rules.enableFuzzyReview = fuzzy;
    return rules;
}

TEST(ReconciliationRun, ReportsProgressInOrder) {
    struct Case {
        bool batching;
        bool fuzzy;
        std::vector<Report> expected;
    };
    const Case cases[] = {
        {true, true, {exactReport, batchingReport, fuzzyReport, completeReport}},
        {true, false, {exactReport, batchingReport, completeReport}},
        {false, true, {exactReport, fuzzyReport, completeReport}},
        {false, false, {exactReport, completeReport}},
    };
    for (const Case& c : cases) {
        std::vector<Report> reports;
        const ReconciliationResult result = ReconciliationEngine::shared().reconcile(
            {}, {}, rulesWith(c.batching, c.fuzzy), [&reports](double fraction, const std::string& message) {
                reports.emplace_back(fraction, message);
            });
        EXPECT_EQ(reports, c.expected);
        EXPECT_TRUE(result.matches.empty());
        EXPECT_TRUE(result.unmatchedA.empty());
        EXPECT_TRUE(result.unmatchedB.empty());
        EXPECT_EQ(result.sourceARowCount, 0);
        EXPECT_EQ(result.sourceBRowCount, 0);
        EXPECT_EQ(result.subsetSumTimeouts, 0);
    }
}

TEST(ReconciliationRun, OneEmptySideLeavesTheOtherUnmatched) {
    const auto a = testing::rowsA({{100, 1}, {200, {}}});
    const ReconciliationResult onlyA = testing::reconcile(a, {}, MatchingRules{});
    EXPECT_EQ(testing::rowIndexes(onlyA.unmatchedA), (std::vector<int64_t>{2, 3}));
    EXPECT_EQ(onlyA.sourceARowCount, 2);
    const ReconciliationResult onlyB = testing::reconcile({}, testing::rowsB({{100, 1}}), MatchingRules{});
    EXPECT_EQ(testing::rowIndexes(onlyB.unmatchedB), (std::vector<int64_t>{2}));
    EXPECT_EQ(onlyB.sourceBRowCount, 1);
}

TEST(ReconciliationRun, ListsGroupsByPhaseAndKeepsUnmatchedRowsInOrder) {
    MatchingRules rules;
    rules.includeFeeAdjustment = false;
    rules.dateToleranceDays = 1;
    const auto a = testing::rowsA({
        {700, 30}, // fuzzy, two days from its bank row
        {100, 10}, // several-to-one with the next row
        {200, 10},
        {500, 1},   // exact
        {900, 20},  // split
        {-4200, 5}, // unmatched
    });
    const auto b = testing::rowsB({
        {450, 20}, {300, 10}, {700, 32}, {450, 21}, {500, 1}, {8800, 3}, // unmatched
    });
    const ReconciliationResult result = testing::reconcile(a, b, rules);
    std::vector<MatchKind> kinds;
    for (const MatchGroup& group : result.matches) {
        kinds.push_back(group.kind);
    }
    EXPECT_EQ(kinds, (std::vector<MatchKind>{MatchKind::exactOneToOne, MatchKind::batchedOneToN,
                                             MatchKind::batchedOneToN, MatchKind::fuzzyCandidate}));
    EXPECT_EQ(result.matches[1].reasons.front(), "2-to-1 batch");
    EXPECT_EQ(result.matches[2].reasons.front(), "1-to-2 split");
    EXPECT_EQ(result.matches[3].status, MatchStatus::pendingReview);
    EXPECT_EQ(testing::rowIndexes(result.unmatchedA), (std::vector<int64_t>{7}));
    EXPECT_EQ(testing::rowIndexes(result.unmatchedB), (std::vector<int64_t>{7}));
    EXPECT_EQ(result.sourceARowCount, 6);
    EXPECT_EQ(result.sourceBRowCount, 6);
    EXPECT_GE(result.durationMs, 0);
    std::set<Uuid> ids;
    for (const MatchGroup& group : result.matches) {
        ids.insert(group.id);
    }
    EXPECT_EQ(ids.size(), result.matches.size());
}

TEST(ReconciliationRun, GroupsUseTheFeeSettingForVariance) {
    MatchingRules rules = testing::exactOnlyRules();
    rules.enableOneToNBatching = true;
    rules.includeFeeAdjustment = true;
    const auto a = testing::rowsA({{100, 10, 3}, {200, 10, 6}});
    const ReconciliationResult result = testing::reconcile(a, testing::rowsB({{291, 10}}), rules);
    ASSERT_EQ(result.matches.size(), 1u);
    EXPECT_EQ(result.matches[0].varianceCents, 0);
    EXPECT_EQ(result.matches[0].totalFeesCents, 9);
}

// Runs until the given report, then asks the run to stop: at once from inside
// the callback, or from another thread a little later, so that the stop lands
// inside the pass that follows the report.
struct CancelledRun {
    std::vector<double> fractions;
    bool cancelled = false;
};

CancelledRun cancelAt(double fraction, bool fromOutside, const std::vector<TransactionRecord>& a,
                      const std::vector<TransactionRecord>& b, const MatchingRules& rules) {
    CancelledRun run;
    std::stop_source source;
    std::atomic<bool> reached = false;
    std::jthread stopper;
    if (fromOutside) {
        stopper = std::jthread([&] {
            reached.wait(false);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            source.request_stop();
        });
    }
    try {
        ReconciliationEngine::shared().reconcile(
            a, b, rules,
            [&](double f, const std::string&) {
                run.fractions.push_back(f);
                if (f != fraction) {
                    return;
                }
                if (fromOutside) {
                    reached = true;
                    reached.notify_one();
                } else {
                    source.request_stop();
                }
            },
            source.get_token());
    } catch (const Cancelled&) {
        run.cancelled = true;
    }
    if (!reached) {
        // Let the stopper thread finish when the report never came.
        reached = true;
        reached.notify_one();
    }
    return run;
}

TEST(ReconciliationRun, StopsRightAfterEachReport) {
    const auto a = testing::rowsA({{100, 1}});
    const auto b = testing::rowsB({{100, 1}});
    struct Case {
        double fraction;
        std::vector<double> seen;
    };
    const Case cases[] = {{0.1, {0.1}}, {0.45, {0.1, 0.45}}, {0.78, {0.1, 0.45, 0.78}}};
    for (const Case& c : cases) {
        const CancelledRun run = cancelAt(c.fraction, false, a, b, MatchingRules{});
        EXPECT_TRUE(run.cancelled) << c.fraction;
        EXPECT_EQ(run.fractions, c.seen);
    }
    // After the last report the result is returned whatever happens.
    const CancelledRun complete = cancelAt(1.0, false, a, b, MatchingRules{});
    EXPECT_FALSE(complete.cancelled);
}

TEST(ReconciliationRun, StopsAtTheCheckpointsInsideThePasses) {
    // Each pass is made slow enough that a stop 10 ms after its report lands
    // inside it; with the later phases off, only the pass's own checkpoints can catch it.
    {
        // Exact pass: equal amounts on one day make every A row score every free B row.
        const std::vector<Row> same(4100, Row{100, 1});
        const auto a = testing::rowsA(same);
        const auto b = testing::rowsB(same);
        const CancelledRun run = cancelAt(0.1, true, a, b, rulesWith(false, false));
        EXPECT_TRUE(run.cancelled);
        EXPECT_EQ(run.fractions, (std::vector<double>{0.1}));
    }
    {
        // Batching: 100 payouts that even charges can never make, each search running to its 20 ms deadline.
        std::vector<Row> charges;
        for (int i = 0; i < 40; ++i) {
            charges.push_back({100'000 + 2 * i * 13, 1});
        }
        const std::vector<Row> payouts(100, Row{1'005'001, 1});
        MatchingRules rules = rulesWith(true, false);
        rules.maxBatchSize = 10;
        rules.batchTimeoutMs = 20;
        const CancelledRun run =
            cancelAt(0.45, true, testing::rowsA(charges), testing::rowsB(payouts), rules);
        EXPECT_TRUE(run.cancelled);
        EXPECT_EQ(run.fractions, (std::vector<double>{0.1, 0.45}));
    }
    {
        // Fuzzy: many free A rows, each scoring 40 near bank rows with long descriptions.
        const std::string text(60, 'x');
        std::vector<Row> charges(8000, Row{1000, 10, 0, "", text + "a"});
        std::vector<Row> bank(40, Row{1001, 11, 0, "", text + "b"});
        const CancelledRun run =
            cancelAt(0.78, true, testing::rowsA(charges), testing::rowsB(bank), rulesWith(false, true));
        EXPECT_TRUE(run.cancelled);
        EXPECT_EQ(run.fractions, (std::vector<double>{0.1, 0.78}));
    }
}

} // namespace
} // namespace tallyfold
