/*
 * Tests how AppState loads files through the gated parser and engine of AppStateTaskTest. The
 * gates hold a parse or an extraction so a test can check mid-task state, or cancel or start
 * another load at that point. The tests cover both files reconciling, the open panel, failures
 * turning into banners, cancels during parse and after parse, preset updates and the demo dataset.
 * A final test destroys the state during a load. The progress vector records each progress step as
 * its value and then its message.
 */
#include "AppStateTaskFixture.h"
#include "Engines/CSV/DemoDatasetProvider.h"
#include "Engines/CSV/DirtyCSVError.h"

#include <sys/stat.h>

namespace tallyfold {
namespace {

using testing::waitUntil;

class AppStateLoadingTest : public testing::AppStateTaskTest {};

TEST_F(AppStateLoadingTest, LoadingBothFilesInstallsTablesAndReconciles) {
    // While the parse is held, the working flag must be up; the check would be racy without the
    // gate.
    parser.parseGate.close(); // a parse this small could otherwise end before the check
    state->loadFile(fixture("stripe_march_payouts.csv"), SourceSide::sourceA);
    EXPECT_TRUE(state->isWorking());
    parser.parseGate.open();
    ASSERT_TRUE(waitUntilIdle());
    ASSERT_NE(state->tableA(), nullptr);
    EXPECT_EQ(state->presetA(), SourcePreset::stripePayouts);
    EXPECT_TRUE(state->mappingA().amountColumn);
    EXPECT_EQ(state->toastMessage(), "Loaded 4 rows from stripe_march_payouts.csv (UTF-8)");
    // One side alone gives tables but no result.
    EXPECT_FALSE(state->result());

    state->setPresetB(SourcePreset::genericCSV);
    state->loadFile(fixture("statement_march.csv"), SourceSide::sourceB);
    ASSERT_TRUE(waitUntilIdle());
    // The preset set just before loading is replaced by the one picked from the file's headers.
    EXPECT_EQ(state->presetB(), SourcePreset::mercuryBank); // from the headers
    ASSERT_TRUE(state->result());
    EXPECT_EQ(state->result()->matches.size(), 3u);
    EXPECT_EQ(state->selectedMatchID(), state->result()->matches[0].id);
    EXPECT_EQ(state->toastMessage(), "Reconciled in 38 ms \u00B7 75% matched");
    EXPECT_FALSE(state->bannerError());
    // Each step is the progress value followed by the message, in the order the two loads and the
    // run set them.
    EXPECT_EQ(progress, (std::vector<std::string>{
                            "0.2 Parsing stripe_march_payouts.csv\u2026",
                            "0.2 Parsing statement_march.csv\u2026",
                            "0.15 Normalizing dates & integer cents\u2026",
                            "0.1 Indexing",
                            "0.5 Matching",
                            "1 Done",
                        }));
}

TEST_F(AppStateLoadingTest, OpenPanelAsksForOneSideAndLoadsWhatItYields) {
    // A dismissed panel starts no load, so the working flag stays down.
    world.panels.nextOpen = std::nullopt;
    state->openFilePanel(SourceSide::sourceB);
    EXPECT_FALSE(state->isWorking());
    world.panels.nextOpen = fixture("statement_march.csv");
    state->openFilePanel(SourceSide::sourceA);
    ASSERT_TRUE(waitUntilIdle());
    ASSERT_EQ(world.panels.openRequests.size(), 2u);
    // The first request asked for side B, with csv, tsv and txt allowed.
    EXPECT_EQ(world.panels.openRequests[0],
              (OpenPanelRequest{"Select Source B CSV File", {"csv", "tsv", "txt"}, PanelPurpose::sourceB}));
    EXPECT_EQ(world.panels.openRequests[1].title, "Select Source A CSV File");
    EXPECT_EQ(world.panels.openRequests[1].purpose, PanelPurpose::sourceA);
    ASSERT_NE(state->tableA(), nullptr);
    EXPECT_EQ(state->tableA()->fileName, "statement_march.csv");
}

TEST_F(AppStateLoadingTest, FailuresBecomeBannersAndChangeNothingElse) {
    loadBothFixtures();
    const ReconciliationResult before = *state->result();
    struct Case {
        std::filesystem::path url;
        std::string banner;
    };
    const std::filesystem::path folder = world.folder.path().toStdString();
    const std::filesystem::path pipe = folder / "pipe.csv"; // a read would wait for a writer
    // A named pipe can be opened for reading but is not a regular file, so the loader must reject
    // it rather than wait on it.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const Case cases[] = {
        {writeFile("empty.csv", ""), DirtyCSVError(DirtyCSVError::Case::emptyFile).errorDescription()},
        {folder,
         "Could not read \u201C" + folder.filename().string() + "\u201D: it is a folder, not a file."},
        {pipe, "Could not read \u201Cpipe.csv\u201D: it is not a regular file."},
    };
    // Each failure sets its banner and leaves table A and the result from the fixtures in place.
    for (const Case& c : cases) {
        state->loadFile(c.url, SourceSide::sourceA);
        ASSERT_TRUE(waitUntilIdle());
        EXPECT_EQ(state->bannerError(), c.banner);
        EXPECT_EQ(state->tableA()->fileName, "stripe_march_payouts.csv");
        EXPECT_EQ(*state->result(), before);
    }
    state->loadFile(folder / "missing.csv", SourceSide::sourceB);
    ASSERT_TRUE(waitUntilIdle());
    ASSERT_TRUE(state->bannerError());
    // A missing file on side B gives a banner that names the file and keeps table B.
    EXPECT_NE(state->bannerError()->find("missing.csv"), std::string::npos);
    EXPECT_EQ(state->tableB()->fileName, "statement_march.csv");
}

TEST_F(AppStateLoadingTest, CancellingAParseReportsCancelledAndKeepsTheOldTable) {
    parser.parseGate.close();
    state->loadFile(fixture("stripe_march_payouts.csv"), SourceSide::sourceA);
    ASSERT_TRUE(waitUntil([&] { return parser.parseGate.arrivals() == 1; }));
    // Cancelling while the parse is held drops the working flag at once, before the task itself
    // ends.
    state->cancelActiveTask();
    EXPECT_FALSE(state->isWorking());
    parser.parseGate.permit();
    // After the parse is let through, the cancelled task ends with "Cancelled" and installs no
    // table, banner or toast.
    ASSERT_TRUE(waitUntil([&] { return state->progressMessage() == "Cancelled"; }));
    EXPECT_EQ(state->tableA(), nullptr);
    EXPECT_FALSE(state->bannerError());
    EXPECT_FALSE(state->toastMessage());
}

TEST_F(AppStateLoadingTest, ASecondLoadCancelsTheFirstWhoseEndClearsTheWorkingFlag) {
    parser.parseGate.close();
    state->loadFile(fixture("stripe_march_payouts.csv"), SourceSide::sourceA);
    ASSERT_TRUE(waitUntil([&] { return parser.parseGate.arrivals() == 1; }));
    // The second load cancels the first and takes over the working flag and message.
    state->loadFile(fixture("statement_march.csv"), SourceSide::sourceA);
    EXPECT_TRUE(state->isWorking());
    EXPECT_EQ(state->progressMessage(), "Parsing statement_march.csv\u2026");
    // The first parse goes on and meets its cancellation, and the second parse then arrives at the
    // gate.
    parser.parseGate.permit(); // the first parse meets its cancellation
    ASSERT_TRUE(waitUntil([&] { return parser.parseGate.arrivals() == 2; }));
    ASSERT_TRUE(waitUntil([&] { return state->progressMessage() == "Cancelled"; }));
    // The first task's end clears the shared working flag even though the second load is still
    // held at the gate.
    EXPECT_FALSE(state->isWorking()); // while the second still parses
    parser.parseGate.permit();
    ASSERT_TRUE(waitUntil([&] { return state->tableA() != nullptr; }));
    EXPECT_EQ(state->tableA()->fileName, "statement_march.csv");
    EXPECT_EQ(state->toastMessage(), "Loaded 4 rows from statement_march.csv (UTF-8)");
}

TEST_F(AppStateLoadingTest, CancelledAfterParsingTheTableStaysAndTheNestedRunStops) {
    state->loadFile(fixture("stripe_march_payouts.csv"), SourceSide::sourceA);
    ASSERT_TRUE(waitUntilIdle());
    parser.extractGate.close();
    state->loadFile(fixture("statement_march.csv"), SourceSide::sourceB);
    // The table and its toast are already installed when the nested run reaches the extraction
    // gate.
    ASSERT_TRUE(waitUntil([&] { return parser.extractGate.arrivals() == 1; }));
    EXPECT_NE(state->tableB(), nullptr);
    EXPECT_EQ(state->toastMessage(), "Loaded 4 rows from statement_march.csv (UTF-8)");
    // Cancelling now stops only the nested run: table B stays, and no result or banner appears.
    state->cancelActiveTask();
    parser.extractGate.open();
    ASSERT_TRUE(waitUntil([&] { return state->progressMessage() == "Reconciliation cancelled."; }));
    EXPECT_FALSE(state->result());
    EXPECT_FALSE(state->bannerError());
}

TEST_F(AppStateLoadingTest, UpdatingAPresetRemapsOnlyWhenTheSideHasATable) {
    const ColumnMapping before = state->mappingB();
    // With no table on side B, updating the preset changes only the preset and leaves the mapping
    // as it was.
    state->updatePreset(SourcePreset::chaseBusiness, SourceSide::sourceB);
    EXPECT_EQ(state->presetB(), SourcePreset::chaseBusiness);
    EXPECT_EQ(state->mappingB(), before);

    state->loadFile(fixture("stripe_march_payouts.csv"), SourceSide::sourceA);
    ASSERT_TRUE(waitUntilIdle());
    ColumnMapping edited = state->mappingA();
    edited.amountColumn = std::nullopt;
    state->setMappingA(edited);
    // With a table, the mapping is rebuilt from the table's headers and rows for the new preset,
    // which replaces the hand-edited one.
    state->updatePreset(SourcePreset::genericCSV, SourceSide::sourceA);
    EXPECT_EQ(state->presetA(), SourcePreset::genericCSV);
    EXPECT_EQ(state->mappingA(),
              DirtyCSVParser::autoMapColumns(state->tableA()->headers, state->tableA()->rows,
                                             SourcePreset::genericCSV));
    EXPECT_FALSE(state->isWorking()); // no run
}

TEST_F(AppStateLoadingTest, DemoReplacesEverythingAndReconciles) {
    loadBothFixtures();
    state->setPresetA(SourcePreset::amexBusiness);
    state->setSelectedFilter(ResultFilterTab::fuzzyReview);
    state->setSearchQuery("alpha");
    state->setBannerError("old");
    progress.clear();
    state->loadDemoDataset();
    // The banner is cleared at once, before the demo task finishes.
    EXPECT_FALSE(state->bannerError());
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(state->tableA()->fileName, DemoDatasetProvider::stripeFileName);
    EXPECT_EQ(state->tableB()->fileName, DemoDatasetProvider::mercuryFileName);
    // The demo tables come from memory, so they have no file URL.
    EXPECT_FALSE(state->tableA()->fileURL);
    EXPECT_EQ(state->presetA(), SourcePreset::stripePayouts);
    EXPECT_EQ(state->presetB(), SourcePreset::mercuryBank);
    EXPECT_EQ(state->selectedFilter(), ResultFilterTab::allMatches);
    EXPECT_EQ(state->searchQuery(), "");
    ASSERT_TRUE(state->toastMessage());
    EXPECT_EQ(state->toastMessage()->rfind("Reconciled in 38 ms", 0), 0u);
    EXPECT_EQ(progress.front(), "0.15 Loading Stripe Payouts vs Mercury Bank demo\u2026");
}

TEST_F(AppStateLoadingTest, CancellingTheDemoWhileItParsesSetsTheBanner) {
    parser.parseGate.close();
    state->loadDemoDataset();
    ASSERT_TRUE(waitUntil([&] { return parser.parseGate.arrivals() == 1; }));
    // Unlike a file load, cancelling the demo while it parses ends in a banner, not a progress
    // message.
    state->cancelActiveTask();
    parser.parseGate.open();
    ASSERT_TRUE(waitUntil([&] { return state->bannerError().has_value(); }));
    EXPECT_EQ(state->bannerError(), "The operation was cancelled.");
    EXPECT_EQ(state->tableA(), nullptr);
    ASSERT_TRUE(waitUntilIdle());
    // The demo's loading message stays after its cancelled end.
    EXPECT_EQ(state->progressMessage(), "Loading Stripe Payouts vs Mercury Bank demo\u2026");
}

TEST_F(AppStateLoadingTest, AStateDestroyedDuringALoadEndsItsTaskQuietly) {
    parser.parseGate.close();
    state->loadFile(fixture("stripe_march_payouts.csv"), SourceSide::sourceA);
    ASSERT_TRUE(waitUntil([&] { return parser.parseGate.arrivals() == 1; }));
    parser.parseGate.open();
    // Destroys the state while its parse is under way, then delivers any posted events; the test
    // passes if none of this crashes.
    state.reset();
    QCoreApplication::sendPostedEvents();
    SUCCEED();
}

} // namespace
} // namespace tallyfold
