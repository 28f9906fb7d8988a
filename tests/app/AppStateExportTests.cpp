/*
 * Tests the two export commands of AppState against the fake save panels, revealer and gated
 * exporter of AppStateTaskTest. SetUp fixes the clock and installs a one-pair result set directly,
 * so by default the workbook names its sources "Source A" and "Source B". Each test picks the save
 * target through panels.nextSave. The exporter's gate holds the workbook write, so the in-progress
 * state can be checked. The tests cover a dismissed panel, the source names after loads, cancels,
 * failed runs and undo, write failures, results that change while the panel is open, and the local
 * date in the proposed name.
 */
#include "AppStateTaskFixture.h"
#include "Engines/CSV/DemoDatasetProvider.h"

#include <cstdlib>
#include <ctime>

namespace tallyfold {
namespace {

using testing::pairGroup;
using testing::record;
using testing::waitUntil;

class AppStateExportTest : public testing::AppStateTaskTest {
  protected:
    void SetUp() override {
        AppStateTaskTest::SetUp();
        // A fixed clock gives the proposed file names a known date part.
        world.clock.setNow(Timestamp{std::chrono::seconds{1774958400}}); // 2026-03-31T12:00:00Z
        ReconciliationResult result;
        // One matched pair at amount 100, with the second record on side B.
        result.matches.push_back(pairGroup(record(100, "one"), record(100, "", {}, 2, SourceSide::sourceB)));
        state->setResult(result);
    }
    std::filesystem::path target(const std::string& name) const {
        // Targets are placed in the world's temporary folder.
        return std::filesystem::path(world.folder.path().toStdString()) / name;
    }
};

TEST_F(AppStateExportTest, WithoutAResultNoPanelIsShown) {
    // With no result, neither export opens a save panel.
    state->setResult(std::nullopt);
    state->exportAuditXLSX();
    state->exportCSV();
    EXPECT_TRUE(world.panels.saveRequests.empty());
}

// No nextSave is set, so each panel returns nothing; both requests are recorded, but progress, the
// banner and the working flag stay as they were.
TEST_F(AppStateExportTest, ADismissedPanelChangesNothing) {
    state->setProgressValue(0.3);
    state->setProgressMessage("before");
    state->setBannerError("kept");
    state->exportAuditXLSX();
    state->exportCSV();
    EXPECT_EQ(world.panels.saveRequests.size(), 2u);
    EXPECT_FALSE(state->isWorking());
    EXPECT_EQ(state->progressValue(), 0.3);
    EXPECT_EQ(state->progressMessage(), "before");
    EXPECT_EQ(state->bannerError(), "kept");
}

TEST_F(AppStateExportTest, WorkbookIsWrittenThroughTheWorkerAndRevealed) {
    world.panels.nextSave = target("audit.xlsx");
    // While the gate is closed, the worker is held inside the exporter, so the working flag and
    // the 0.5 progress can be observed.
    exporter.gate.close(); // a workbook this small could otherwise be written before the checks
    state->exportAuditXLSX();
    ASSERT_EQ(world.panels.saveRequests.size(), 1u);
    const SavePanelRequest& request = world.panels.saveRequests[0];
    EXPECT_EQ(request.title, "Export Audit Workbook (.xlsx)");
    EXPECT_TRUE(request.proposedFileName.starts_with("Tallyfold_Audit_2026-0"));
    EXPECT_TRUE(request.proposedFileName.ends_with(".xlsx"));
    EXPECT_EQ(request.allowedExtension, "xlsx");
    EXPECT_EQ(request.purpose, PanelPurpose::exports);
    EXPECT_TRUE(state->isWorking());
    EXPECT_EQ(state->progressValue(), 0.5);
    EXPECT_EQ(state->progressMessage(), "Generating styled 5-tab Audit .xlsx\u2026");
    exporter.gate.open();
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(state->toastMessage(), "Exported Audit Workbook to audit.xlsx");
    EXPECT_EQ(world.revealer.revealed, std::vector{target("audit.xlsx")});
    EXPECT_EQ(exporter.sourceNames,
              (std::vector<std::pair<std::string, std::string>>{{"Source A", "Source B"}}));
    // The bytes on disk equal a fresh generation from the same result and default source names, so
    // the worker writes exactly the exporter's output.
    EXPECT_EQ(readFile(target("audit.xlsx")),
              exporter.generateAuditWorkbookData(*state->result(), "Source A", "Source B"));
}

TEST_F(AppStateExportTest, TheDemoResultNamesItsSourcesInTheWorkbook) {
    // The demo load goes through a run, so the workbook names the demo file names rather than the
    // defaults.
    state->loadDemoDataset();
    ASSERT_TRUE(waitUntilIdle());
    world.panels.nextSave = target("demo.xlsx");
    state->exportAuditXLSX();
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(exporter.sourceNames, (std::vector<std::pair<std::string, std::string>>{
                                        {std::string(DemoDatasetProvider::stripeFileName),
                                         std::string(DemoDatasetProvider::mercuryFileName)}}));
}

// A load installs its table before its run; when that run does not end with a
// result, the result on screen still comes from the earlier files.
TEST_F(AppStateExportTest, TheWorkbookNamesTheFilesTheResultCameFrom) {
    struct Case {
        const char* name;
        bool cancelAfterInstall;
        std::optional<std::string> engineFailure;
    };
    // One case cancels after the new table is installed; the other lets the engine fail; in both,
    // no new result arrives.
    const Case cases[] = {
        {"cancelled after the table was installed", true, std::nullopt},
        {"run failed", false, "The engine gave up."},
    };
    // A copy under a new name, so the installed table A can be told apart from the one the result
    // came from.
    const std::filesystem::path newA =
        writeFile("new_payouts.csv", readFile(fixture("stripe_march_payouts.csv")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadBothFixtures();
        const ReconciliationResult fromOldFiles = *state->result();
        engine.failure = c.engineFailure;
        // The arrival count before the load, so the wait below sees this load's extraction and not
        // an earlier one.
        const int extractions = parser.extractGate.arrivals();
        parser.extractGate.close();
        state->loadFile(newA, SourceSide::sourceA);
        // Once the extraction is reached, the new table A is already installed, so cancelling here
        // cancels only the run.
        ASSERT_TRUE(waitUntil([&] { return parser.extractGate.arrivals() > extractions; }));
        if (c.cancelAfterInstall) {
            state->cancelActiveTask();
        }
        parser.extractGate.open();
        // A cancelled task has cleared the working flag already; its end is its message.
        ASSERT_TRUE(waitUntil([&] {
            return c.cancelAfterInstall ? state->progressMessage() == "Reconciliation cancelled."
                                        : state->bannerError() == c.engineFailure;
        }));
        ASSERT_EQ(state->tableA()->fileName, "new_payouts.csv");
        // The result shown still comes from the earlier load, even though table A now names the
        // new file.
        ASSERT_EQ(*state->result(), fromOldFiles);
        // Cleared so the export run below is not affected by the engine failure.
        engine.failure.reset();

        // Clears the toast, so the wait sees this export's toast and not an older one.
        state->setToastMessage(std::nullopt);
        world.panels.nextSave = target("stale.xlsx");
        state->exportAuditXLSX();
        ASSERT_TRUE(
            waitUntil([&] { return state->toastMessage() == "Exported Audit Workbook to stale.xlsx"; }));
        // The workbook names the files the shown result came from, not the table now installed on
        // side A.
        EXPECT_EQ(exporter.sourceNames.back(),
                  (std::pair<std::string, std::string>{"stripe_march_payouts.csv", "statement_march.csv"}));
    }
}

TEST_F(AppStateExportTest, ReviewEditsAndTheirUndoKeepTheSourceNames) {
    loadBothFixtures();
    ASSERT_GE(state->result()->matches.size(), 2u);
    // Approve, reject and undo edit the result, but the source names recorded by the run stay the
    // same.
    state->approveMatch(state->result()->matches[0].id);
    state->rejectMatch(state->result()->matches[1].id);
    state->undo();
    world.panels.nextSave = target("reviewed.xlsx");
    state->exportAuditXLSX();
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(exporter.sourceNames, (std::vector<std::pair<std::string, std::string>>{
                                        {"stripe_march_payouts.csv", "statement_march.csv"}}));
    // A result set from outside a run names no files.
    state->setResult(*state->result());
    state->exportAuditXLSX();
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(exporter.sourceNames.back(), (std::pair<std::string, std::string>{"Source A", "Source B"}));
}

TEST_F(AppStateExportTest, CSVReportIsWrittenWithoutTheWorkingFlag) {
    world.panels.nextSave = target("report.csv");
    // Unlike the workbook, the CSV export leaves the working flag down, as checked right after the
    // panel request.
    state->exportCSV();
    const SavePanelRequest& request = world.panels.saveRequests.at(0);
    EXPECT_EQ(request.title, "Export Reconciliation CSV");
    EXPECT_TRUE(request.proposedFileName.starts_with("Tallyfold_Report_2026-0"));
    EXPECT_EQ(request.allowedExtension, "csv");
    EXPECT_EQ(request.purpose, PanelPurpose::exports);
    EXPECT_FALSE(state->isWorking());
    ASSERT_TRUE(waitUntil([&] { return state->toastMessage() == "Exported CSV to report.csv"; }));
    EXPECT_EQ(readFile(target("report.csv")), exporter.generateCSVData(*state->result()));
    EXPECT_EQ(world.revealer.revealed, std::vector{target("report.csv")});
}

TEST_F(AppStateExportTest, WriteFailuresBecomeBannersWithoutToastOrReveal) {
    struct Case {
        void (AppState::*action)();
        const char* prefix;
    };
    for (const Case& c : {Case{&AppState::exportAuditXLSX, "Failed to export .xlsx: Could not "},
                          Case{&AppState::exportCSV, "Failed to export CSV: Could not "}}) {
        state->setBannerError(std::nullopt);
        // The folder does not exist, so the write fails and each export turns the failure into a
        // banner.
        world.panels.nextSave = target("no-such-folder") / "out.file";
        (state.get()->*c.action)();
        ASSERT_TRUE(waitUntil([&] { return state->bannerError().has_value(); }));
        EXPECT_TRUE(state->bannerError()->starts_with(c.prefix)) << *state->bannerError();
        EXPECT_FALSE(state->isWorking());
    }
    // Checked after both cases: neither failure showed a toast or revealed a file.
    EXPECT_FALSE(state->toastMessage());
    EXPECT_TRUE(world.revealer.revealed.empty());
}

TEST_F(AppStateExportTest, BothExportsWriteTheResultShownWhenTheyWereAsked) {
    const ReconciliationResult asked = *state->result();
    ReconciliationResult replacement;
    replacement.matches.push_back(
        pairGroup(record(999, "later"), record(999, "", {}, 2, SourceSide::sourceB)));
    ParsedCSVTable laterTable;
    laterTable.fileName = "later.csv";
    // A run or a load ending while the modal panel is open.
    world.panels.whileOpen = [&] {
        state->setResult(replacement);
        state->setTableA(laterTable);
    };
    world.panels.nextSave = target("asked.xlsx");
    state->exportAuditXLSX();
    ASSERT_TRUE(waitUntilIdle());
    // The file holds the result shown when the export was asked for, not the replacement set while
    // the panel was open.
    EXPECT_EQ(readFile(target("asked.xlsx")),
              exporter.generateAuditWorkbookData(asked, "Source A", "Source B"));

    // Restores the asked result, since the first export's panel left the replacement installed.
    state->setResult(asked);
    world.panels.nextSave = target("asked.csv");
    state->exportCSV();
    ASSERT_TRUE(waitUntil([&] { return state->toastMessage() == "Exported CSV to asked.csv"; }));
    EXPECT_EQ(readFile(target("asked.csv")), exporter.generateCSVData(asked));
}

TEST_F(AppStateExportTest, TheProposedNameUsesTheLocalDate) {
    const char* previous = std::getenv("TZ");
    // Saves the previous TZ so the test can restore it, or unset it if it was not set.
    const std::string saved = previous ? previous : "";
    setenv("TZ", "XYZ-10", 1); // ten hours ahead of UTC
    tzset();
    world.clock.setNow(
        Timestamp{std::chrono::seconds{1772289000}}); // 2026-02-28T14:30:00Z, 00:30 on 1 March locally
    state->exportCSV();
    // Restored before the check, so a failing expectation still leaves the process time zone as it
    // was.
    previous ? setenv("TZ", saved.c_str(), 1) : unsetenv("TZ");
    tzset();
    // The name carries the local calendar day, not the UTC day.
    EXPECT_EQ(world.panels.saveRequests.at(0).proposedFileName, "Tallyfold_Report_2026-03-01.csv");
}

TEST_F(AppStateExportTest, AWorkbookExportEndingDuringARunClearsTheSharedWorkingFlag) {
    loadBothFixtures();
    engine.gate.close();
    exporter.gate.close();
    world.panels.nextSave = target("during-run.xlsx");
    state->runReconciliation();
    // Waits for the engine's second arrival at its gate, so the new run is held inside the engine
    // while the export starts.
    ASSERT_TRUE(waitUntil([&] { return engine.gate.arrivals() == 2; }));
    state->exportAuditXLSX();
    // The export's message replaces the run's, since both write the same progress fields.
    EXPECT_EQ(state->progressMessage(), "Generating styled 5-tab Audit .xlsx\u2026");
    exporter.gate.open();
    ASSERT_TRUE(
        waitUntil([&] { return state->toastMessage() == "Exported Audit Workbook to during-run.xlsx"; }));
    // The export's end clears the working flag even though the run is still held at the engine
    // gate.
    EXPECT_FALSE(state->isWorking()); // while the run goes on
    engine.gate.open();
    ASSERT_TRUE(waitUntil([&] { return state->toastMessage()->starts_with("Reconciled in"); }));
    EXPECT_FALSE(state->isWorking());
}

} // namespace
} // namespace tallyfold
