/*
 * Exercises ReconciliationEngine::reconcile end to end through its progress callback, its result
 * and its stop token. The fixed reports below are what each phase announces, and rulesWith
 * switches the two optional phases so the tests can predict which reports appear. The row helpers
 * number rows from 2, so the n-th input row reports index n + 1. cancelAt and StopAtCheckpoint ask
 * for a stop, either from inside the callback or at a counted checkpoint, and every stopped run
 * must throw Cancelled instead of returning.
 */
#include "EngineRecords.h"
#include "Models/Cancellation.h"
#include "support/StopAtCheckpoint.h"

#include <gtest/gtest.h>
#include <set>

namespace tallyfold {
namespace {

using testing::Row;
using Report = std::pair<double, std::string>;

// The reports are compared with == through vector equality, so each fraction must equal the
// engine's value exactly. The exact report and the complete report appear in every run.
const Report exactReport{0.1, "Running exact 1:1 integer-cents matching\u2026"};
const Report batchingReport{0.45, "Running bounded 1:N subset-sum batching\u2026"};
const Report fuzzyReport{0.78, "Scoring fuzzy review candidates\u2026"};
const Report completeReport{1.0, "Reconciliation complete"};

// Starts from default MatchingRules and changes only the two phase switches, so every other
// setting stays at its default.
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
    // Even with no rows, each enabled phase still reports and a disabled phase's report is simply
    // absent.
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

// With the other side empty nothing can match, so every row, including one whose second value is
// empty, lands unmatched in input order.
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
    // Worked pairing: 100 + 200 = 300 joins A indexes 3 and 4 to B's 300, and A's 900 splits into
    // B's two 450 rows on days 20 and 21. The sixth A row (index 7) and B's 8800 (index 7) stay
    // unmatched.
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
    // Groups are listed by phase, exact before batching before fuzzy, even though the fuzzy row
    // comes first in A.
    EXPECT_EQ(kinds, (std::vector<MatchKind>{MatchKind::exactOneToOne, MatchKind::batchedOneToN,
                                             MatchKind::batchedOneToN, MatchKind::fuzzyCandidate}));
    EXPECT_EQ(result.matches[1].reasons.front(), "2-to-1 batch");
    EXPECT_EQ(result.matches[2].reasons.front(), "1-to-2 split");
    EXPECT_EQ(result.matches[3].status, MatchStatus::pendingReview);
    EXPECT_EQ(testing::rowIndexes(result.unmatchedA), (std::vector<int64_t>{7}));
    EXPECT_EQ(testing::rowIndexes(result.unmatchedB), (std::vector<int64_t>{7}));
    EXPECT_EQ(result.sourceARowCount, 6);
    EXPECT_EQ(result.sourceBRowCount, 6);
    // A set drops duplicates, so equal sizes show that every group has its own id.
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
    // Fees of 3 and 6 cents: 100 + 200 = 300, less 9 in fees, is 291, the B amount. With
    // includeFeeAdjustment on, the variance is therefore 0 and totalFeesCents is 9.
    const auto a = testing::rowsA({{100, 10, 3}, {200, 10, 6}});
    const ReconciliationResult result = testing::reconcile(a, testing::rowsB({{291, 10}}), rules);
    ASSERT_EQ(result.matches.size(), 1u);
    EXPECT_EQ(result.matches[0].varianceCents, 0);
    EXPECT_EQ(result.matches[0].totalFeesCents, 9);
}

// Runs until the given report, then asks the run to stop from inside the callback.
struct CancelledRun {
    std::vector<double> fractions;
    bool cancelled = false;
};

// Records every reported fraction and asks for a stop when the given one arrives. A Cancelled
// thrown by reconcile is caught, so the caller sees both how far the run got and whether it
// stopped.
CancelledRun cancelAt(double fraction, const std::vector<TransactionRecord>& a,
                      const std::vector<TransactionRecord>& b, const MatchingRules& rules) {
    CancelledRun run;
    std::stop_source source;
    try {
        ReconciliationEngine::shared().reconcile(
            a, b, rules,
            [&](double f, const std::string&) {
                run.fractions.push_back(f);
                if (f == fraction) {
                    source.request_stop();
                }
            },
            source.get_token());
    } catch (const Cancelled&) {
        run.cancelled = true;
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
    // A stop asked for during a report takes effect before the next report, so the fractions seen
    // end at the one that asked.
    const Case cases[] = {{0.1, {0.1}}, {0.45, {0.1, 0.45}}, {0.78, {0.1, 0.45, 0.78}}};
    for (const Case& c : cases) {
        const CancelledRun run = cancelAt(c.fraction, a, b, MatchingRules{});
        EXPECT_TRUE(run.cancelled) << c.fraction;
        EXPECT_EQ(run.fractions, c.seen);
    }
    // After the last report the result is returned whatever happens.
    const CancelledRun complete = cancelAt(1.0, a, b, MatchingRules{});
    EXPECT_FALSE(complete.cancelled);
}

// 4100 A rows and 130 B rows that nothing matches. The run checks before each
// pass; the exact pass every 2048 A rows (3 checks), the batching passes every
// 64 free rows of each side (3 for B, 65 for A), the fuzzy pass every 1024 A
// rows (5), the first ones included. A stop at any one of them ends the run.
TEST(ReconciliationRun, StopsAtEveryCheckpoint) {
    const auto a = testing::rowsA(std::vector<Row>(4100, Row{100, 1}));
    const auto b = testing::rowsB(std::vector<Row>(130, Row{7, 100}));
    struct Case {
        bool batching;
        bool fuzzy;
        std::size_t checkpoints;
    };
    // Worked counts: the exact pass checks at A rows 0, 2048 and 4096, which gives 3. Batching
    // checks every 64 rows, giving 65 for the 4100 A rows and 3 for the 130 B rows. Fuzzy checks
    // every 1024 rows, giving 5. Each leading 1 is a pass's check before it starts.
    const Case cases[] = {
        {false, false, 1 + 3},
        {true, false, 1 + 3 + 1 + 3 + 65},
        {false, true, 1 + 3 + 1 + 5},
        {true, true, 1 + 3 + 1 + 3 + 65 + 1 + 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "batching " << c.batching << ", fuzzy " << c.fuzzy);
        const MatchingRules rules = rulesWith(c.batching, c.fuzzy);
        {
            // A limit of 0 never stops the run, so it completes and the counter holds the total
            // number of checkpoints for these rules.
            testing::StopAtCheckpoint never(0);
            const ReconciliationResult result =
                ReconciliationEngine::shared().reconcile(a, b, rules, {}, never.token());
            EXPECT_TRUE(result.matches.empty());
            EXPECT_EQ(never.checkpoints(), c.checkpoints);
        }
        // Stopping at each checkpoint in turn must throw Cancelled and consult no checkpoint after
        // the one that stopped.
        for (std::size_t n = 1; n <= c.checkpoints; ++n) {
            testing::StopAtCheckpoint stop(n);
            EXPECT_THROW(ReconciliationEngine::shared().reconcile(a, b, rules, {}, stop.token()), Cancelled)
                << n;
            EXPECT_EQ(stop.checkpoints(), n);
        }
    }
}

} // namespace
} // namespace tallyfold
