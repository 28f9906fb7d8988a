/*
 * End-to-end tests of AppState built by TestWorld with the real parser, engine and exporter. The
 * fixture makes a fresh state for each test and waits for the working flag to drop after each
 * asynchronous step. One test loads two fixture CSV files and checks the counts, toast and
 * progress. The other loads the demo dataset and drives search, reject and undo.
 */
#include "Engines/CSV/DemoDatasetProvider.h"
#include "TestWorld.h"

#include <gtest/gtest.h>

namespace tallyfold {
namespace {

using testing::waitUntil;

// The real parser, engine and exporter behind the state.
class AppStateEndToEndTest : public ::testing::Test {
  protected:
    void SetUp() override { state = world.makeState(); }
    // Returns whatever waitUntil returns; the tests ASSERT on it so a task that never ends stops
    // the test instead of reading half-made state.
    bool waitUntilIdle() const {
        return waitUntil([this] { return !state->isWorking(); });
    }
    static std::filesystem::path fixture(const std::string& name) {
        // Fixture CSV files live in the app folder under TALLYFOLD_TEST_DATA_DIR.
        return std::filesystem::path(TALLYFOLD_TEST_DATA_DIR) / "app" / name;
    }

    testing::TestWorld world;
    std::unique_ptr<AppState> state;
};

TEST_F(AppStateEndToEndTest, TwoFixtureFilesReconcileToASummaryToast) {
    state->loadFile(fixture("stripe_march_payouts.csv"), SourceSide::sourceA);
    ASSERT_TRUE(waitUntilIdle());
    // Loading side B when side A already has a table starts the reconciliation, so a result exists
    // only after this second wait.
    state->loadFile(fixture("statement_march.csv"), SourceSide::sourceB);
    ASSERT_TRUE(waitUntilIdle());
    ASSERT_TRUE(state->result());
    const ReconciliationResult& result = *state->result();
    EXPECT_EQ(result.sourceARowCount, 4);
    EXPECT_EQ(result.sourceBRowCount, 4);
    EXPECT_EQ(result.matchedRowCountA(), 3);
    EXPECT_EQ(result.matchedRowCountB(), 3);
    ASSERT_TRUE(state->toastMessage());
    EXPECT_TRUE(state->toastMessage()->starts_with("Reconciled in ")) << *state->toastMessage();
    // Three of four A rows matched gives 3 / 4 = 75%, the figure shown at the end of the toast.
    EXPECT_TRUE(state->toastMessage()->ends_with(" ms \u00B7 75% matched")) << *state->toastMessage();
    EXPECT_EQ(state->progressValue(), 1.0);
    EXPECT_FALSE(state->bannerError());
}

TEST_F(AppStateEndToEndTest, TheDemoReconcilesAndItsGroupsCanBeReviewed) {
    state->loadDemoDataset();
    ASSERT_TRUE(waitUntilIdle());
    ASSERT_TRUE(state->result());
    EXPECT_EQ(state->tableA()->fileName, DemoDatasetProvider::stripeFileName);
    EXPECT_EQ(state->selectedMatchID(), state->result()->matches[0].id);
    EXPECT_TRUE(state->toastMessage()->starts_with("Reconciled in "));
    EXPECT_EQ(state->filteredMatches().size(), state->result()->matches.size());
    // Leading and trailing spaces in the query are not part of the search, since this padded query
    // still finds exactly one group.
    state->setSearchQuery("  northwind ");
    ASSERT_EQ(state->filteredMatches().size(), 1u);

    // A copy is taken, so comparing after undo checks that the whole result is restored, not just
    // the count.
    const ReconciliationResult installed = *state->result();
    state->rejectMatch(state->filteredMatches()[0]->id);
    EXPECT_EQ(state->result()->matches.size(), installed.matches.size() - 1);
    state->undo();
    EXPECT_EQ(*state->result(), installed);
}

} // namespace
} // namespace tallyfold
