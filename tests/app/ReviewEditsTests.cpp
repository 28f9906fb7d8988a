/*
 * Exercises the review edits on a reconciliation result: approving a group, returning a group's
 * rows to the unmatched lists, and linking rows by hand into a new group. The tests check which
 * fields change, and the order returned rows take: by day, then by row, with undated rows counted
 * as day zero. They also check that an edited result differs from copies taken before the edits.
 * Finally they check how a manual link sets its variance and its reason.
 */
#include "App/ReviewEdits.h"
#include "TestDoubles.h"

#include <gtest/gtest.h>

namespace tallyfold {
namespace {

using testing::pairGroup;
using testing::record;

// Rows are told apart by row index, since the record helper gives each record its own random id.
std::vector<int64_t> rowIndices(const CowList<TransactionRecord>& rows) {
    std::vector<int64_t> out;
    for (const TransactionRecord& row : rows) {
        out.push_back(row.rowIndex);
    }
    return out;
}

TEST(ReviewEditsTest, ApproveChangesOnlyTheStatusAndSaysWhetherItDid) {
    ReconciliationResult result;
    result.matches.push_back(
        pairGroup(record(100), record(100), MatchKind::fuzzyCandidate, MatchStatus::pendingReview));
    const MatchGroup before = result.matches[0];
    // The first approve reports a change; the second finds the group already approved and returns
    // false.
    EXPECT_TRUE(ReviewEdits::approve(result, 0));
    EXPECT_EQ(result.matches[0].status, MatchStatus::approved);
    MatchGroup expected = before;
    expected.status = MatchStatus::approved;
    // Comparing the whole group with a copy whose only change is the status proves no other field
    // moved.
    EXPECT_EQ(result.matches[0], expected);
    EXPECT_FALSE(ReviewEdits::approve(result, 0));
}

TEST(ReviewEditsTest, ReturnedRowsAreSortedByDayThenRow) {
    // Unmatched (day 20, row 5); returned (day 3, row 12) and (day 3, row 13).
    ReconciliationResult result;
    result.unmatchedA.push_back(record(1, "", 20, 5));
    result.matches.push_back(MatchGroup(Uuid::random(), MatchKind::batchedOneToN, MatchStatus::matched,
                                        {record(2, "", 3, 12), record(3, "", 3, 13)},
                                        {record(5, "", 3, 4, SourceSide::sourceB)}, true, 0.98, {}));
    ReviewEdits::returnToUnmatched(result, 0);
    EXPECT_TRUE(result.matches.empty());
    // Both returned A rows are on day 3, so they go ahead of the day-20 row. The group's B row
    // lands in the empty B list.
    EXPECT_EQ(rowIndices(result.unmatchedA), (std::vector<int64_t>{12, 13, 5}));
    EXPECT_EQ(rowIndices(result.unmatchedB), (std::vector<int64_t>{4}));
}

TEST(ReviewEditsTest, UndatedRowsSortAsDayZeroBetweenEarlierAndLaterDates) {
    struct Case {
        std::vector<TransactionRecord> unmatched; // in engine order, possibly unsorted
        std::vector<TransactionRecord> returned;
        std::vector<int64_t> expected;
    };
    // In the first case the (day, row) keys sort as (-5,3), (0,2), (0,9), (10,1): the undated row
    // 2 counts as day zero and precedes the returned row 9 by row. In the second case the returned
    // (0,4) goes before the existing undated (0,20).
    const Case cases[] = {
        // Unsorted list: one full stable sort.
        {{record(1, "", 10, 1), record(1, "", std::nullopt, 2), record(1, "", -5, 3)},
         {record(1, "", 0, 9)},
         {3, 2, 9, 1}},
        // Sorted list: the returned row goes after its equals.
        {{record(1, "", -5, 3), record(1, "", std::nullopt, 20), record(1, "", 10, 1)},
         {record(1, "", std::nullopt, 20), record(1, "", 0, 4)},
         {3, 4, 20, 20, 1}},
    };
    for (const Case& c : cases) {
        ReconciliationResult result;
        result.unmatchedA = c.unmatched;
        result.matches.push_back(MatchGroup(Uuid::random(), MatchKind::manual, MatchStatus::approved,
                                            c.returned, {}, true, 1.0, {}));
        const Uuid returnedID = c.returned.front().id;
        ReviewEdits::returnToUnmatched(result, 0);
        EXPECT_EQ(rowIndices(result.unmatchedA), c.expected);
        // Equal keys keep the returned row after the one already listed.
        if (c.expected[2] == 20) {
            EXPECT_EQ(result.unmatchedA[3].id, returnedID);
        }
    }
}

TEST(ReviewEditsTest, EditsLeaveEarlierCopiesUntouched) {
    ReconciliationResult result;
    for (int i = 0; i < 2000; ++i) {
        result.matches.push_back(
            pairGroup(record(i, "", i, i + 2), record(i, "", i, i + 2, SourceSide::sourceB)));
        result.unmatchedA.push_back(record(i, "", i, 5000 + i));
    }
    // Both copies are taken before any edit, and result must end up differing from them.
    const ReconciliationResult snapshot = result;
    const ReconciliationResult pristine = result;
    ReviewEdits::approve(result, 1500);
    ReviewEdits::returnToUnmatched(result, 10);
    // unmatchedB has a row only because returning group 10 above moved that group's B row there.
    ReviewEdits::linkManually(result, {result.unmatchedA[700]}, {result.unmatchedB[0]}, true);
    EXPECT_EQ(snapshot, pristine);
    EXPECT_NE(result, snapshot);
}

TEST(ReviewEditsTest, ManualLinkTakesRowsOutAndPutsAnApprovedGroupFirst) {
    ReconciliationResult result;
    result.matches.push_back(pairGroup(record(100), record(100)));
    const TransactionRecord a = record(49000, "Charge", 3, 2, SourceSide::sourceA, 1451);
    const TransactionRecord b = record(47549, "Deposit", 4, 3, SourceSide::sourceB);
    const TransactionRecord elsewhere = record(7, "not listed", 5, 9, SourceSide::sourceB);
    result.unmatchedA = std::vector{record(1, "keep 1", 1, 1), a, record(2, "keep 2", 2, 4)};
    result.unmatchedB = std::vector{b};

    // The B side includes a record that is in no unmatched list. It still joins the group, and
    // rows are removed only from the lists where they are found.
    const Uuid id = ReviewEdits::linkManually(result, {a}, {b, elsewhere}, true);
    ASSERT_EQ(result.matches.size(), 2u);
    const MatchGroup& group = result.matches.front();
    EXPECT_EQ(group.id, id);
    EXPECT_EQ(group.kind, MatchKind::manual);
    EXPECT_EQ(group.status, MatchStatus::approved);
    EXPECT_EQ(group.confidence, 1.0);
    // The reason counts the linked rows as A:B.
    EXPECT_EQ(group.reasons, std::vector<std::string>{"Manual link (1:2)"});
    EXPECT_EQ(group.sourceBRows, (std::vector{b, elsewhere}));
    EXPECT_EQ(rowIndices(result.unmatchedA), (std::vector<int64_t>{1, 4}));
    EXPECT_TRUE(result.unmatchedB.empty());
}

TEST(ReviewEditsTest, ManualLinkVarianceFollowsFeeAdjustment) {
    const TransactionRecord a = record(49000, "", 3, 2, SourceSide::sourceA, 1451);
    const TransactionRecord b = record(47549, "", 3, 2, SourceSide::sourceB);
    // A's net is 49000 - 1451 = 47549, equal to B's amount, so with fees applied the variance is
    // 0. With gross amounts it is 49000 - 47549 = 1451.
    for (const auto& [useNet, variance] : {std::pair{true, int64_t{0}}, std::pair{false, int64_t{1451}}}) {
        ReconciliationResult result;
        ReviewEdits::linkManually(result, {a}, {b}, useNet);
        EXPECT_EQ(result.matches.front().varianceCents, variance);
        EXPECT_EQ(result.matches.front().reasons, std::vector<std::string>{"Manual link (1:1)"});
    }
}

} // namespace
} // namespace tallyfold
