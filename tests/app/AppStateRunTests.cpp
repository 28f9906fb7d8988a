/*
 * Tests runReconciliation on AppState through the task fixture's gated parser and scripted engine.
 * Failed preconditions only set the banner. A successful run reports each progress step, installs
 * the engine's result and clears the undo stack. A cancelled, failed or superseded run leaves the
 * previous result and its undo stack in place. Closing a gate holds the background work at a known
 * point, and the gate's arrival count shows when a job has reached that point.
 */
#include "AppStateTaskFixture.h"

namespace tallyfold {
namespace {

using testing::waitUntil;

class AppStateRunTest : public testing::AppStateTaskTest {};

TEST_F(AppStateRunTest, PreconditionsOnlySetTheBanner) {
    // Holds the A load inside its parse, so the app is still working when the run is requested.
    parser.parseGate.close();
    state->loadFile(fixture("stripe_march_payouts.csv"), SourceSide::sourceA);
    // The precondition check sets the banner without waiting and does not cancel the pending load.
    state->runReconciliation();
    EXPECT_EQ(state->bannerError(), "Load both Source A and Source B CSV files before reconciling.");
    EXPECT_TRUE(state->isWorking()); // the load goes on
    parser.parseGate.open();
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_NE(state->tableA(), nullptr);

    state->loadFile(fixture("statement_march.csv"), SourceSide::sourceB);
    ASSERT_TRUE(waitUntilIdle());
    ColumnMapping noAmount = state->mappingB();
    noAmount.amountColumn = std::nullopt;
    state->setMappingB(noAmount);
    const std::string progressBefore = state->progressMessage();
    // A missing Amount column stops the run before any work starts, so no progress message is
    // posted.
    state->runReconciliation();
    EXPECT_EQ(state->bannerError(), "Select an Amount column for both Source A and Source B.");
    EXPECT_FALSE(state->isWorking());
    EXPECT_EQ(state->progressMessage(), progressBefore);
}

TEST_F(AppStateRunTest, ARunReportsItsStepsAndInstallsAFreshResult) {
    loadBothFixtures();
    state->approveMatch(state->result()->matches[1].id);
    state->setSelectedUnmatchedAIDs({state->result()->unmatchedA[0].id});
    state->setBannerError("old");
    progress.clear();
    state->runReconciliation();
    // The old banner is cleared as the run starts, before it finishes.
    EXPECT_FALSE(state->bannerError());
    ASSERT_TRUE(waitUntilIdle());
    // Each entry is the progress value and message recorded at each message change, so this list
    // fixes both the order and the values of the steps.
    EXPECT_EQ(progress, (std::vector<std::string>{"0.05 Preparing transactions\u2026",
                                                  "0.15 Normalizing dates & integer cents\u2026",
                                                  "0.1 Indexing", "0.5 Matching", "1 Done"}));
    EXPECT_FALSE(state->canUndo());
    // The new result replaces the edited one, so the approval is gone, the undo stack is empty and
    // the selection moves to the first group.
    EXPECT_EQ(state->result()->matches[1].status, MatchStatus::matched);
    EXPECT_EQ(state->selectedMatchID(), state->result()->matches[0].id);
    EXPECT_TRUE(state->selectedUnmatchedAIDs().empty());
    // The millisecond figure follows engine.durationMs, as the test that sets it to 5 shows.
    EXPECT_EQ(state->toastMessage(), "Reconciled in 38 ms \u00B7 75% matched");
}

TEST_F(AppStateRunTest, ACancelledOrFailedRunKeepsTheResultAndItsUndoStack) {
    loadBothFixtures();
    state->approveMatch(state->result()->matches[1].id);
    const ReconciliationResult edited = *state->result();

    engine.gate.close();
    state->runReconciliation();
    // The load's run arrived once already, so a second arrival means the new run is held inside
    // the engine.
    ASSERT_TRUE(waitUntil([&] { return engine.gate.arrivals() == 2; }));
    state->cancelActiveTask();
    engine.gate.open();
    ASSERT_TRUE(waitUntil([&] { return state->progressMessage() == "Reconciliation cancelled."; }));
    EXPECT_EQ(*state->result(), edited);
    EXPECT_TRUE(state->canUndo());
    EXPECT_FALSE(state->bannerError());

    // The scripted failure text becomes the banner, and the result and undo stack stay as they
    // were.
    engine.failure = "The engine broke.";
    state->runReconciliation();
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(state->bannerError(), "The engine broke.");
    EXPECT_EQ(*state->result(), edited);
    EXPECT_TRUE(state->canUndo());
}

TEST_F(AppStateRunTest, RunningTwiceCancelsTheFirstAndInstallsOnlyTheSecond) {
    loadBothFixtures();
    engine.gate.close();
    state->runReconciliation();
    ASSERT_TRUE(waitUntil([&] { return engine.gate.arrivals() == 2; }));
    // A different duration marks the second run's result, so the test can tell which run was
    // installed.
    engine.durationMs = 5;
    state->runReconciliation();
    engine.gate.open();
    // Three arrivals means both runs reached the engine after the gate opened.
    ASSERT_TRUE(waitUntil([&] { return engine.gate.arrivals() == 3 && !state->isWorking(); }));
    ASSERT_TRUE(waitUntil([&] { return state->result()->durationMs == 5; }));
    EXPECT_EQ(state->toastMessage(), "Reconciled in 5 ms \u00B7 75% matched");
    const auto cancelled = [](const std::string& entry) {
        return entry.ends_with(" Reconciliation cancelled.");
    };
    // The first run was cancelled by the second, and that shows as a cancelled progress entry.
    EXPECT_NE(std::find_if(progress.begin(), progress.end(), cancelled), progress.end());
}

TEST_F(AppStateRunTest, CancellingDuringExtractionStopsTheRun) {
    loadBothFixtures();
    const ReconciliationResult before = *state->result();
    const int extractionsBefore = parser.extractGate.arrivals();
    parser.extractGate.close();
    state->runReconciliation();
    // Waits for one new arrival at extraction, so the run is held before it reaches the engine.
    ASSERT_TRUE(waitUntil([&] { return parser.extractGate.arrivals() == extractionsBefore + 1; }));
    state->cancelActiveTask();
    parser.extractGate.open();
    ASSERT_TRUE(waitUntil([&] { return state->progressMessage() == "Reconciliation cancelled."; }));
    EXPECT_EQ(*state->result(), before);
    EXPECT_EQ(engine.gate.arrivals(), 1); // only the load's run reached the engine
}

} // namespace
} // namespace tallyfold
