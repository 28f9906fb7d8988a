/*
 * Drives one whole review from the main window. It opens the two demo CSVs through the scripted
 * open panel, runs reconciliation, then filters with chips and search, approves, rejects and
 * unlinks from the inspector, links by hand in the manual match sheet and undoes that link. It
 * exports a CSV and a workbook through the scripted save panel and checks their contents. Each
 * asynchronous command is followed by waitUntil, so the next step sees a settled state.
 */
#include "Engines/CSV/DemoDatasetProvider.h"
#include "OpenWorkbench.h"
#include "TestWorld.h"
#include "ViewTestSupport.h"
#include "Views/Inspector/DetailInspectorView.h"
#include "Views/Results/FilterChip.h"
#include "Views/Results/MatchTableColumns.h"
#include "Views/Results/ResultsTableView.h"
#include "Views/Results/SearchBox.h"
#include "Views/Results/UnmatchedTableColumns.h"
#include "Views/Sheets/ManualMatchSheet.h"
#include "Views/Window/MenuCommands.h"
#include "Views/Window/WorkbenchToolbar.h"
#include "Views/Window/WorkbenchView.h"

#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <fstream>

using namespace tallyfold;
using testing::waitUntil;

namespace {

// Gives an empty array when the file cannot be opened, so the checks on content fail instead of
// the test stopping.
QByteArray fileBytes(const std::filesystem::path& path) {
    QFile file(QString::fromStdString(path.string()));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes in binary so the CSV text is stored byte for byte; the temporary stream is closed by the
// end of the statement, before the path is handed to the open panel.
std::filesystem::path writeFile(const QString& folder, std::string_view name, std::string_view text) {
    const std::filesystem::path path = std::filesystem::path(folder.toStdString()) / std::string(name);
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// The row of `table` whose column shows `text`.
int rowShowing(const QTableView& table, int column, const QString& text) {
    // Compares display text; returns -1 when no row matches, which clickRow rejects.
    const QAbstractItemModel& model = *table.model();
    for (int row = 0; row < model.rowCount(); ++row) {
        if (model.index(row, column).data().toString() == text) {
            return row;
        }
    }
    return -1;
}

} // namespace

// The whole review, driven through the main window: menu commands, clicks and
// keys only. The files come through the scripted open and save panels.
class ReviewWorkflowTests : public QObject {
    Q_OBJECT

  private slots:
    void aReviewerWorksThroughTheDemoAndExportsIt() {
        testing::OpenWorkbench open;
        testing::TestWorld& world = open.world;
        std::unique_ptr<AppState>& state = open.state;
        WorkbenchView& window = open.window;
        MenuCommands& menu = window.commands();

        // Open both demo files through the File menu, then run.
        world.panels.nextOpen = writeFile(world.folder.path(), DemoDatasetProvider::stripeFileName,
                                          DemoDatasetProvider::stripeCSV);
        // The panel hands back whatever nextOpen holds, so the path is set before the command is
        // triggered.
        menu.openSourceA->trigger();
        QVERIFY(waitUntil([&] { return !state->isWorking(); }));
        world.panels.nextOpen = writeFile(world.folder.path(), DemoDatasetProvider::mercuryFileName,
                                          DemoDatasetProvider::mercuryCSV);
        menu.openSourceB->trigger();
        QVERIFY(waitUntil([&] { return !state->isWorking(); }));
        menu.runReconciliation->trigger();
        // Idle alone is not enough here; the run must also have left a result.
        QVERIFY(waitUntil([&] { return !state->isWorking() && state->result(); }));
        auto* results = window.findChild<ResultsTableView*>();
        auto* inspector = window.findChild<DetailInspectorView*>();
        QVERIFY(results != nullptr && inspector != nullptr);
        QVERIFY(results->isVisible());
        // The demo gives two fuzzy candidates, Globex and Redwood, which the steps below approve
        // and reject.
        QCOMPARE(results->chip(ResultFilterTab::fuzzyReview)->count(), 2u);
        QTableView& matches = *results->matchTable();

        // Switch tabs, search, select the Globex candidate and approve it.
        QTest::mouseClick(results->chip(ResultFilterTab::batchedOneToN), Qt::LeftButton);
        QCOMPARE(matches.model()->rowCount(), 2);
        QTest::mouseClick(results->chip(ResultFilterTab::fuzzyReview), Qt::LeftButton);
        // Search narrows within the current chip, so "globex" leaves one fuzzy row.
        QTest::keyClicks(results->searchBox()->field(), QStringLiteral("globex"));
        QCOMPARE(matches.model()->rowCount(), 1);
        clickRow(matches, 0);
        QCOMPARE(state->selectedMatch()->kind, MatchKind::fuzzyCandidate);
        QTest::mouseClick(button(*inspector, "approveButton"), Qt::LeftButton);
        // The approved group stays in the Fuzzy Review view, now showing the status Approved.
        QCOMPARE(matches.model()->index(0, MatchColumn::status).data().toString(),
                 QStringLiteral("Approved"));

        // Clear the search and reject the other candidate.
        QTest::mouseClick(results->searchBox()->clearButton(), Qt::LeftButton);
        const int redwood =
            rowShowing(matches, MatchColumn::description, QStringLiteral("Redwood Partners Consulting"));
        QVERIFY(redwood >= 0);
        clickRow(matches, redwood);
        QTest::mouseClick(button(*inspector, "rejectButton"), Qt::LeftButton);
        // Approval kept Globex in the fuzzy count, so rejecting Redwood takes it from 2 to 1.
        QCOMPARE(results->chip(ResultFilterTab::fuzzyReview)->count(), 1u);

        // Unlink an exact group.
        QTest::mouseClick(results->chip(ResultFilterTab::exactOneToOne), Qt::LeftButton);
        clickRow(matches, rowShowing(matches, MatchColumn::description,
                                     QStringLiteral("Acme Corp \u2014 Annual Pro Seat")));
        QTest::mouseClick(button(*inspector, "unlinkButton"), Qt::LeftButton);
        // The unlinked Acme row joins the unmatched A rows; the CSV checks below also find the
        // rejected Redwood row there.
        QCOMPARE(results->chip(ResultFilterTab::unmatchedA)->count(), 3u);

        // Link the two Acme rows again by hand.
        QTest::mouseClick(results->chip(ResultFilterTab::unmatchedA), Qt::LeftButton);
        QTableView& unmatchedA = *results->unmatchedTable(SourceSide::sourceA);
        clickRow(unmatchedA, rowShowing(unmatchedA, UnmatchedColumn::description,
                                        QStringLiteral("Acme Corp \u2014 Annual Pro Seat")));
        QTest::mouseClick(results->chip(ResultFilterTab::unmatchedB), Qt::LeftButton);
        QTableView& unmatchedB = *results->unmatchedTable(SourceSide::sourceB);
        clickRow(unmatchedB, rowShowing(unmatchedB, UnmatchedColumn::description,
                                        QStringLiteral("STRIPE TRANSFER \u2014 ACME CORP")));
        QTest::mouseClick(results->manualMatchButton(), Qt::LeftButton);
        auto* sheet = window.findChild<ManualMatchSheet*>();
        QVERIFY(sheet != nullptr);
        QVERIFY(sheet->linkButton()->isEnabled());
        // Return in the A list links the two chosen rows, and the sheet closes at once.
        QTest::keyClick(sheet->list(SourceSide::sourceA), Qt::Key_Return);
        QVERIFY(!state->showingManualMatchSheet());
        // After the link the view switches to all matches and selects the new manual group, which
        // sits at the top row.
        QCOMPARE(state->selectedFilter(), ResultFilterTab::allMatches);
        QCOMPARE(state->selectedMatch()->kind, MatchKind::manual);
        QCOMPARE(matches.selectionModel()->selectedRows().front().row(), 0);

        // Undo the link with the toolbar.
        QVERIFY(window.toolbar().undo->isEnabled());
        window.toolbar().undo->trigger();
        // Undo returns the Acme row to unmatched A, so the count is back to 3.
        QCOMPARE(results->chip(ResultFilterTab::unmatchedA)->count(), 3u);

        // Export both files through the save panel.
        const std::filesystem::path report =
            std::filesystem::path(world.folder.path().toStdString()) / "report.csv";
        const std::filesystem::path workbook =
            std::filesystem::path(world.folder.path().toStdString()) / "audit.xlsx";
        world.panels.nextSave = report;
        menu.exportCSV->trigger();
        // The CSV export is awaited through its toast, which names only the file, not the folder.
        QVERIFY(waitUntil([&] {
            return state->toastMessage() == std::optional<std::string>("Exported CSV to report.csv");
        }));
        world.panels.nextSave = workbook;
        menu.exportWorkbook->trigger();
        // The workbook export is awaited by idleness, and then no banner error may be shown.
        QVERIFY(waitUntil([&] { return !state->isWorking(); }));
        QVERIFY(!state->bannerError());

        const QString csv = QString::fromUtf8(fileBytes(report));
        // Rows end in CRLF; SkipEmptyParts drops the empty piece after the last break.
        const QStringList lines = csv.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        // Keeps lines that begin with `start` taken literally, then those that contain `text`; an
        // empty `text` keeps them all.
        const auto linesWith = [&](const QString& start, const QString& text) {
            return lines.filter(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(start)))
                .filter(text);
        };
        QCOMPARE(linesWith(QStringLiteral("Fuzzy Review,Approved"), QStringLiteral("Globex")).size(), 1);
        QCOMPARE(linesWith(QStringLiteral("Fuzzy Review"), QStringLiteral("Redwood")).size(), 0);
        QCOMPARE(
            linesWith(QStringLiteral("Unmatched A"), QStringLiteral("Redwood Partners Consulting")).size(),
            1);
        QCOMPARE(linesWith(QStringLiteral("Unmatched A"), QStringLiteral("Acme Corp")).size(), 1);
        // With the empty text this counts every Manual line, and after the undo there are none.
        QCOMPARE(linesWith(QStringLiteral("Manual"), QString()).size(), 0);
        const QByteArray xlsx = fileBytes(workbook);
        // An xlsx file is a ZIP package, so it must begin with a ZIP local header and name the
        // workbook part.
        QVERIFY(xlsx.startsWith("PK\x03\x04"));
        QVERIFY(xlsx.contains("xl/workbook.xml"));
    }

  private:
    // QVERIFY returns early from this helper on a missing row; scrolling first keeps the clicked
    // cell inside the viewport.
    static void clickRow(QTableView& table, int row) {
        QVERIFY(row >= 0);
        table.scrollTo(table.model()->index(row, 0));
        QTest::mouseClick(table.viewport(), Qt::LeftButton, {},
                          table.visualRect(table.model()->index(row, 2)).center());
    }
    // Looks the button up by object name; gives nullptr when the inspector shows no details.
    static QPushButton* button(const DetailInspectorView& inspector, const char* name) {
        return inspector.details() != nullptr
                   ? inspector.details()->findChild<QPushButton*>(QLatin1String(name))
                   : nullptr;
    }
};

TALLYFOLD_VIEW_TEST_MAIN(ReviewWorkflowTests)
#include "ReviewWorkflowTests.moc"
