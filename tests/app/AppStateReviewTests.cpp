/*
 * Tests the review edits on AppState (approve, reject, unlink and manual link) against a small
 * fixed result. Each edit on a known group pushes an undo snapshot and sets a toast. Undo restores
 * the last snapshot and repairs the selected group when the group it named is gone. Edits on
 * unknown ids, with an empty side or with no result leave no snapshot and no toast. SetUp installs
 * threeGroups through setResult before each test. The group(i) helper reads the live result, so
 * its indices follow groups that edits insert or remove.
 */
#include "App/AppState.h"
#include "TestWorld.h"

#include <gtest/gtest.h>

namespace tallyfold {
namespace {

using testing::pairGroup;
using testing::record;

// Three groups (exact, fuzzy, exact) and one unmatched row on each side.
ReconciliationResult threeGroups() {
    ReconciliationResult result;
    result.matches.push_back(pairGroup(record(100, "one", 1, 2), record(100, "", 1, 2, SourceSide::sourceB)));
    result.matches.push_back(pairGroup(record(200, "two", 2, 3), record(190, "", 2, 3, SourceSide::sourceB),
                                       MatchKind::fuzzyCandidate, MatchStatus::pendingReview));
    result.matches.push_back(
        pairGroup(record(300, "three", 3, 4), record(300, "", 3, 4, SourceSide::sourceB)));
    // 49000 minus the 1451 fee is 47549, the B amount. So a manual link of these two rows has zero
    // variance when fees are adjusted and a variance of 1451 when they are not.
    result.unmatchedA.push_back(record(49000, "Charge", 9, 9, SourceSide::sourceA, 1451));
    result.unmatchedB.push_back(record(47549, "Deposit", 9, 9, SourceSide::sourceB));
    // Each side has three grouped rows plus one unmatched row.
    result.sourceARowCount = 4;
    result.sourceBRowCount = 4;
    return result;
}

class AppStateReviewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        state = world.makeState();
        state->setResult(threeGroups());
    }
    // Reads the current result on every call, so after a reject or link the same index can name
    // another group.
    const MatchGroup& group(std::size_t i) const { return state->result()->matches[i]; }

    testing::TestWorld world;
    std::unique_ptr<AppState> state;
};

TEST_F(AppStateReviewTest, UndoWithAnEmptyStackDoesNothing) {
    const ReconciliationResult before = *state->result();
    // The stack is empty, so the result, toast and undo state must all stay as they were.
    state->undo();
    EXPECT_EQ(*state->result(), before);
    EXPECT_FALSE(state->toastMessage());
    EXPECT_FALSE(state->canUndo());
}

TEST_F(AppStateReviewTest, ApprovingTwiceTakesTwoSnapshots) {
    const Uuid id = group(1).id;
    state->approveMatch(id);
    EXPECT_EQ(state->toastMessage(), "Approved match group");
    // The group is already approved, yet this second approve still pushes a snapshot of the
    // approved state.
    state->approveMatch(id);
    state->undo();
    // The first undo returns to the snapshot taken between the two approves, so the group is still
    // approved.
    EXPECT_EQ(group(1).status, MatchStatus::approved);
    EXPECT_EQ(state->toastMessage(), "Undid last reconciliation action");
    state->undo();
    EXPECT_EQ(group(1).status, MatchStatus::pendingReview);
    EXPECT_FALSE(state->canUndo());
}

TEST_F(AppStateReviewTest, ApproveWorksOnAnyKindAndUnknownIdsDoNothing) {
    // Approve is not limited to fuzzy candidates: the exact group changes status and keeps its
    // kind.
    state->approveMatch(group(0).id);
    EXPECT_EQ(group(0).status, MatchStatus::approved);
    EXPECT_EQ(group(0).kind, MatchKind::exactOneToOne);
    state->setToastMessage(std::nullopt);
    // All three edits share one signature, so they can be called through member pointers in one
    // loop.
    for (const auto& edit : {&AppState::approveMatch, &AppState::rejectMatch, &AppState::unlinkMatch}) {
        (state.get()->*edit)(Uuid::random());
    }
    EXPECT_FALSE(state->toastMessage());
    state->undo();
    EXPECT_FALSE(state->canUndo()); // only the first approve left a snapshot
}

TEST_F(AppStateReviewTest, FortyOneEditsKeepTheLastFortySnapshots) {
    const Uuid id = group(0).id;
    std::optional<ReconciliationResult> afterFirstEdit;
    for (int i = 0; i < 41; ++i) {
        // Alternate statuses so that every edit really changes the result.
        state->approveMatch(id);
        if (i == 0) {
            afterFirstEdit = *state->result();
        }
        ReconciliationResult changed = *state->result();
        changed.matches.update(0, [](MatchGroup& g) { g.status = MatchStatus::matched; });
        // Sets the status back to matched so the next approve changes it again.
        state->setResult(changed);
    }
    for (int i = 0; i < 41; ++i) {
        state->setToastMessage(std::nullopt);
        state->undo();
        // Undos 1 to 40 each pop a snapshot and set a toast. The 41st finds the stack empty and
        // sets none.
        EXPECT_EQ(state->toastMessage().has_value(), i < 40) << "undo " << i + 1;
    }
    // The 41st push dropped the snapshot taken before the first edit.
    ReconciliationResult expected = *afterFirstEdit;
    expected.matches.update(0, [](MatchGroup& g) { g.status = MatchStatus::matched; });
    EXPECT_EQ(*state->result(), expected);
}

TEST_F(AppStateReviewTest, RejectingTheSelectedGroupMovesTheSelectionToTheFirstRemaining) {
    const Uuid first = group(0).id;
    const Uuid second = group(1).id;
    state->setSelectedMatchID(first);
    state->setSelectedUnmatchedAIDs({state->result()->unmatchedA[0].id});
    // Rejecting returns the group's A row to Unmatched, so unmatchedA grows from 1 to 2. The
    // selected unmatched A id stays selected.
    state->rejectMatch(first);
    EXPECT_EQ(state->selectedMatchID(), second);
    EXPECT_EQ(state->toastMessage(), "Rejected match \u2014 rows returned to Unmatched");
    EXPECT_EQ(state->result()->unmatchedA.size(), 2u);
    EXPECT_EQ(state->selectedUnmatchedAIDs().size(), 1u);
    // Undo brings the group back; the selection stays on the group it names.
    state->undo();
    EXPECT_EQ(group(0).id, first);
    // The snapshot restores the first group at index 0. The selection still names the second
    // group, which exists, so it is left alone.
    EXPECT_EQ(state->selectedMatchID(), second);
}

TEST_F(AppStateReviewTest, UnlinkIsAReject) {
    const Uuid third = group(2).id;
    state->setSelectedMatchID(group(0).id);
    // The unlinked group is not the selected one, so the selection does not move. The toast is the
    // reject toast.
    state->unlinkMatch(third);
    EXPECT_EQ(state->result()->matches.size(), 2u);
    EXPECT_EQ(state->selectedMatchID(), group(0).id);
    EXPECT_EQ(state->toastMessage(), "Rejected match \u2014 rows returned to Unmatched");
}

TEST_F(AppStateReviewTest, RejectingTheLastGroupClearsTheSelection) {
    ReconciliationResult single;
    single.matches.push_back(pairGroup(record(1), record(1)));
    state->setResult(single);
    state->setSelectedMatchID(single.matches[0].id);
    // No group remains to take over the selection, so it becomes empty.
    state->rejectMatch(single.matches[0].id);
    EXPECT_FALSE(state->selectedMatchID());
}

TEST_F(AppStateReviewTest, ManualLinkSwitchesToAllMatchesSelectsItAndUndoRepairsTheSelection) {
    const TransactionRecord a = state->result()->unmatchedA[0];
    const TransactionRecord b = state->result()->unmatchedB[0];
    state->setSelectedFilter(ResultFilterTab::fuzzyReview);
    state->setSelectedUnmatchedAIDs({a.id});
    state->setSelectedUnmatchedBIDs({b.id});
    // The link switches the tab from fuzzyReview to allMatches. It puts the new group first and
    // selects it, clears both unmatched selections and takes the rows out of Unmatched.
    state->createManualMatch({a}, {b});
    EXPECT_EQ(state->selectedFilter(), ResultFilterTab::allMatches);
    EXPECT_EQ(state->selectedMatchID(), group(0).id);
    EXPECT_EQ(group(0).kind, MatchKind::manual);
    // The default rules adjust for the fee: 49000 − 1451 − 47549 = 0.
    EXPECT_EQ(group(0).varianceCents, 0);
    EXPECT_EQ(state->filteredMatches().front()->id, group(0).id);
    EXPECT_TRUE(state->selectedUnmatchedAIDs().empty());
    EXPECT_TRUE(state->selectedUnmatchedBIDs().empty());
    EXPECT_TRUE(state->result()->unmatchedA.empty());
    EXPECT_EQ(state->toastMessage(), "Linked 1 A \u2194 1 B manually");

    // The manual group was inserted at index 0, which pushed the old first group to index 1.
    const Uuid firstBefore = group(1).id; // the first group before the link
    state->undo();
    // The selected manual group no longer exists after undo, so the selection moves to the first
    // group of the restored result.
    EXPECT_EQ(state->selectedMatchID(), firstBefore);
    EXPECT_EQ(state->result()->unmatchedA.size(), 1u);
}

TEST_F(AppStateReviewTest, ManualLinkWithFeeAdjustmentOffMeasuresAgainstGross) {
    MatchingRules rules;
    rules.includeFeeAdjustment = false;
    state->setRules(rules);
    state->createManualMatch({state->result()->unmatchedA[0]}, {state->result()->unmatchedB[0]});
    // Without fee adjustment the gross amount is compared: 49000 − 47549 = 1451.
    EXPECT_EQ(group(0).varianceCents, 1451);
    EXPECT_EQ(group(0).reasons, std::vector<std::string>{"Manual link (1:1)"});
}

TEST_F(AppStateReviewTest, UndoingAManualLinkOnAResultWithoutGroupsClearsTheSelection) {
    ReconciliationResult empty;
    empty.unmatchedA.push_back(record(1));
    empty.unmatchedB.push_back(record(1, "", {}, 2, SourceSide::sourceB));
    state->setResult(empty);
    state->createManualMatch({empty.unmatchedA[0]}, {empty.unmatchedB[0]});
    ASSERT_TRUE(state->selectedMatchID());
    state->undo();
    // The restored result has no groups, so there is nothing to move the selection to and it is
    // cleared.
    EXPECT_FALSE(state->selectedMatchID());
}

TEST_F(AppStateReviewTest, EditsWithoutAResultOrWithAnEmptySideDoNothing) {
    // A link with either side empty does nothing.
    state->createManualMatch({state->result()->unmatchedA[0]}, {});
    state->createManualMatch({}, {state->result()->unmatchedB[0]});
    EXPECT_FALSE(state->canUndo());
    // With no result, every edit is ignored, even on rows or ids that would otherwise be valid.
    state->setResult(std::nullopt);
    state->createManualMatch({record(1)}, {record(1)});
    state->approveMatch(Uuid::random());
    EXPECT_FALSE(state->canUndo());
    EXPECT_FALSE(state->toastMessage());
}

} // namespace
} // namespace tallyfold
