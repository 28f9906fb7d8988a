/*
 * Drives the manual-match sheet through its widgets, then checks what it shows and what it writes
 * back to the app state. The Sheet fixture seeds the table's selection by row position, builds the
 * sheet over that state, wraps both list models in model testers and shows it. Clicks then go to
 * the list viewports, and labels are read by object name. The cases cover the lists' texts, sums
 * and variance with its tint, linking on Return in the results' order, Cancel and Escape leaving
 * everything as it was, and sums that saturate at the 64-bit ends.
 */
#include "ReviewFixtures.h"
#include "TestDoubles.h"
#include "ViewTestSupport.h"
#include "Views/Kit/Colours.h"
#include "Views/Kit/Label.h"
#include "Views/Results/RowColumn.h"
#include "Views/Sheets/ManualMatchSheet.h"

#include <QAbstractItemModelTester>
#include <QImage>
#include <QListView>
#include <QPushButton>
#include <limits>

using namespace tallyfold;
using testing::record;
using testing::ReviewWorld;

namespace {

// Unmatched rows whose amounts make the sums easy to read: A nets 10.00 (fee
// 0.50 on 10.50), 20.00, 30.00; B grosses 5.00, 25.00.
ReconciliationResult linkableResult() {
    // Keeps the rest of the review fixture's result and replaces only the two unmatched lists. The
    // fourth argument of record is the row index shown as "#n", and the third is the value shown
    // before it on the second line.
    ReconciliationResult result = testing::reviewResult();
    // The second row has an empty name, so the sheet labels it from its row index as "Row #3".
    result.unmatchedA = {record(1050, "A ten", 20500, 2, SourceSide::sourceA, 50),
                         record(2000, "", 20501, 3, SourceSide::sourceA),
                         record(3000, "A thirty", std::nullopt, 4, SourceSide::sourceA)};
    // This row carries a fee of 40, yet the sheet still shows and sums B at its gross $5.00.
    result.unmatchedB = {record(500, "B five", 20500, 5, SourceSide::sourceB, 40),
                         record(2500, "B twenty-five", 20502, 6, SourceSide::sourceB)};
    return result;
}

// The member order matters: review is declared first, so the state outlives the sheet that holds
// it, and testers are destroyed before the sheet whose models they watch.
struct Sheet {
    explicit Sheet(ReconciliationResult result = linkableResult(), std::vector<int> preselectedA = {},
                   std::vector<int> preselectedB = {})
        : review(std::move(result)) {
        // Converts row positions into record ids, because the state keeps the table's selection as
        // ids rather than positions.
        std::unordered_set<Uuid> a;
        for (const int row : preselectedA) {
            a.insert(state().result()->unmatchedA[static_cast<std::size_t>(row)].id);
        }
        std::unordered_set<Uuid> b;
        for (const int row : preselectedB) {
            b.insert(state().result()->unmatchedB[static_cast<std::size_t>(row)].id);
        }
        // The selection must be in place before the sheet is built, since the sheet reads it only
        // when it is constructed.
        state().setSelectedUnmatchedAIDs(a);
        state().setSelectedUnmatchedBIDs(b);
        sheet = std::make_unique<ManualMatchSheet>(state());
        // In QtTest mode, any broken model invariant fails the running test instead of only
        // logging.
        for (const SourceSide side : {SourceSide::sourceA, SourceSide::sourceB}) {
            testers.push_back(std::make_unique<QAbstractItemModelTester>(
                sheet->list(side)->model(), QAbstractItemModelTester::FailureReportingMode::QtTest));
        }
        sheet->show();
    }
    AppState& state() { return *review.state; }
    // Control is the default modifier, so each click adds a row to the choice; the multi-row cases
    // depend on this.
    void click(SourceSide side, int row, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        QListView* list = sheet->list(side);
        // Clicks the centre of the row's rectangle on the viewport, which is the widget that
        // receives the list's mouse events.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers,
                          list->visualRect(list->model()->index(row, 0)).center());
    }
    // Reads a label by its object name, the same way the tests identify sumA, sumB and variance.
    QString text(const char* name) { return sheet->findChild<QLabel*>(QLatin1String(name))->text(); }
    style::Tint varianceTint() { return sheet->findChild<style::Label*>(QStringLiteral("variance"))->tint(); }

    ReviewWorld review;
    std::unique_ptr<ManualMatchSheet> sheet;
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
};

// Reduces records to their row indexes so a match's order can be compared as plain numbers.
std::vector<int64_t> rowIndexes(const std::vector<TransactionRecord>& records) {
    std::vector<int64_t> rows;
    for (const TransactionRecord& record : records) {
        rows.push_back(record.rowIndex);
    }
    return rows;
}

} // namespace

class ManualMatchSheetTests : public QObject {
    Q_OBJECT

  private slots:
    // The sheet lists all three A rows and both B rows even while a search query is set.
    void listsShowEveryUnmatchedRowWithItsTwoLines() {
        Sheet sheet;
        sheet.state().setSearchQuery("thirty"); // narrows the results table, not the sheet
        const QAbstractItemModel& a = *sheet.sheet->list(SourceSide::sourceA)->model();
        const QAbstractItemModel& b = *sheet.sheet->list(SourceSide::sourceB)->model();
        QCOMPARE(a.rowCount(), 3);
        QCOMPARE(b.rowCount(), 2);
        QCOMPARE(testing::columnTexts(a, 0), (std::vector<QString>{"A ten", "Row #3", "A thirty"}));
        // The second line joins the third value and the row index with a middle dot: 20500 and
        // index 2 give "20500 · #2".
        QCOMPARE(a.index(0, 0).data(secondaryTextRole).toString(), QStringLiteral("20500 \u00B7 #2"));
        QCOMPARE(a.index(2, 0).data(secondaryTextRole).toString(), QStringLiteral(" \u00B7 #4"));
        // Source A net of fees, Source B gross.
        QCOMPARE(a.index(0, 0).data(trailingTextRole).toString(), QStringLiteral("$10.00"));
        QCOMPARE(b.index(0, 0).data(trailingTextRole).toString(), QStringLiteral("$5.00"));
        QVERIFY(sheet.sheet->findChild<QLabel*>(QStringLiteral("sumA")) != nullptr);
        // The sheet is fixed at 720 wide and is window-modal.
        QCOMPARE(sheet.sheet->width(), 720);
        QCOMPARE(sheet.sheet->windowModality(), Qt::WindowModal);
    }

    // The keyboard's current row is outlined, not filled: only chosen rows
    // look chosen.
    void theCurrentRowIsNotDrawnLikeAChosenOne() {
        Sheet sheet;
        QListView* list = sheet.sheet->list(SourceSide::sourceA);
        // Waits for the window to be exposed so the grab holds painted pixels.
        QVERIFY(QTest::qWaitForWindowExposed(sheet.sheet.get()));
        list->setFocus();
        // Row 0 is chosen, and row 1 becomes current through NoUpdate, which leaves the selection
        // alone.
        list->selectionModel()->select(list->model()->index(0, 0), QItemSelectionModel::Select);
        list->selectionModel()->setCurrentIndex(list->model()->index(1, 0), QItemSelectionModel::NoUpdate);
        const QImage image = list->viewport()->grab().toImage();
        const auto fillOf = [&](int row) {
            const QRect rect = list->visualRect(list->model()->index(row, 0));
            // Samples a pixel three pixels below the row's top, at its horizontal centre.
            return image.pixelColor(rect.center().x(), rect.top() + 3);
        };
        // The current but unchosen row 1 has the same fill as the plain row 2 and a different fill
        // from the chosen row 0.
        QCOMPARE(fillOf(1), fillOf(2));
        QVERIFY(fillOf(1) != fillOf(0));
    }

    void theSheetStartsFromTheTablesSelectionAndIgnoresStaleIds() {
        ReconciliationResult result = linkableResult();
        // A row 2 ($30.00) and B row 1 ($25.00) start chosen because the table had selected them.
        Sheet sheet(result, {2}, {1});
        QCOMPARE(sheet.text("sumA"), QStringLiteral("$30.00"));
        QCOMPARE(sheet.text("sumB"), QStringLiteral("$25.00"));

        std::unordered_set<Uuid> withStale = sheet.state().selectedUnmatchedAIDs();
        // Adds an id that no unmatched row has; a second sheet keeps one chosen row and the same
        // sum, so the stray id is dropped.
        withStale.insert(Uuid::random());
        sheet.state().setSelectedUnmatchedAIDs(withStale);
        ManualMatchSheet second(sheet.state());
        QCOMPARE(second.chosenRows(SourceSide::sourceA).size(), 1u);
        QCOMPARE(second.findChild<QLabel*>(QStringLiteral("sumA"))->text(), QStringLiteral("$30.00"));
    }

    void sumsAndVarianceFollowTheChoice_data() {
        QTest::addColumn<QList<int>>("rowsA");
        QTest::addColumn<QList<int>>("rowsB");
        QTest::addColumn<QString>("sumA");
        QTest::addColumn<QString>("sumB");
        QTest::addColumn<QString>("variance");
        QTest::addColumn<bool>("teal");
        QTest::addColumn<bool>("linkable");
        // Variance is sumA minus sumB. It is teal only when it is zero, and linking needs at least
        // one row on each side: with nothing chosen the variance is teal but cannot be linked.
        QTest::newRow("nothing") << QList<int>{} << QList<int>{} << "$0.00"
                                 << "$0.00"
                                 << "$0.00" << true << false;
        // A row 0 nets $10.00 against nothing, which gives +$10.00, orange, and no link.
        QTest::newRow("one side only") << QList<int>{0} << QList<int>{} << "$10.00"
                                       << "$0.00"
                                       << "+$10.00" << false << false;
        // Here A is 20.00 + 10.00 = 30.00 and B is 5.00 + 25.00 = 30.00; the variance is zero, so
        // it is teal and linkable.
        QTest::newRow("net against gross, even") << QList<int>{1, 0} << QList<int>{0, 1} << "$30.00"
                                                 << "$30.00"
                                                 << "$0.00" << true << true;
        // Here 10.00 − 25.00 = −15.00, shown as "-$15.00" in orange, and still linkable because
        // both sides have rows.
        QTest::newRow("B larger") << QList<int>{0} << QList<int>{1} << "$10.00"
                                  << "$25.00"
                                  << "-$15.00" << false << true;
    }
    void sumsAndVarianceFollowTheChoice() {
        QFETCH(QList<int>, rowsA);
        QFETCH(QList<int>, rowsB);
        QFETCH(QString, sumA);
        QFETCH(QString, sumB);
        QFETCH(QString, variance);
        QFETCH(bool, teal);
        QFETCH(bool, linkable);
        Sheet sheet;
        // With fee adjustment off, A row 0 still counts as $10.00.
        sheet.state().setRules([] {
            MatchingRules rules;
            rules.includeFeeAdjustment = false; // the sheet nets Source A whatever the rules say
            return rules;
        }());
        for (const int row : rowsA) {
            sheet.click(SourceSide::sourceA, row);
        }
        for (const int row : rowsB) {
            sheet.click(SourceSide::sourceB, row);
        }
        QCOMPARE(sheet.text("sumA"), sumA);
        QCOMPARE(sheet.text("sumB"), sumB);
        QCOMPARE(sheet.text("variance"), variance);
        QCOMPARE(sheet.varianceTint(), teal ? style::Tint::teal : style::Tint::orange);
        QCOMPARE(sheet.sheet->linkButton()->isEnabled(), linkable);
        // Choosing in the sheet never changes the table's selection.
        QVERIFY(sheet.state().selectedUnmatchedAIDs().empty());
        QVERIFY(sheet.state().selectedUnmatchedBIDs().empty());
    }

    // The rows are chosen out of order, A as 2 then 0 and B as 1 then 0, to show that the link
    // follows the results' order rather than the click order.
    void returnLinksTheChosenRowsInTheResultsOrder() {
        Sheet sheet;
        sheet.click(SourceSide::sourceA, 2);
        sheet.click(SourceSide::sourceA, 0);
        sheet.click(SourceSide::sourceB, 1);
        sheet.click(SourceSide::sourceB, 0);
        // Return on a list accepts the sheet once both sides have chosen rows.
        QTest::keyClick(sheet.sheet->list(SourceSide::sourceB), Qt::Key_Return);
        QCOMPARE(sheet.sheet->result(), static_cast<int>(QDialog::Accepted));
        // The new manual group is expected first among the matches.
        const MatchGroup& manual = sheet.state().result()->matches[0];
        QCOMPARE(manual.kind, MatchKind::manual);
        // A rows 0 and 2 have row indexes 2 and 4; B rows 0 and 1 have 5 and 6.
        QCOMPARE(rowIndexes(manual.sourceARows), (std::vector<int64_t>{2, 4}));
        QCOMPARE(rowIndexes(manual.sourceBRows), (std::vector<int64_t>{5, 6}));
        // Only A row 1 (index 3) stays unmatched on the A side.
        QCOMPARE(sheet.state().result()->unmatchedA.size(), 1u);
    }

    void returnDoesNothingWhileOneSideIsEmpty() {
        // Only A row 0 is chosen, so Return must not link, close the sheet, or push an undo step.
        Sheet sheet(linkableResult(), {0}, {});
        const ReconciliationResult before = *sheet.state().result();
        QTest::keyClick(sheet.sheet->list(SourceSide::sourceA), Qt::Key_Return);
        QVERIFY(sheet.sheet->isVisible());
        QCOMPARE(*sheet.state().result(), before);
        QVERIFY(!sheet.state().canUndo());
    }

    void cancelAndEscapeLeaveTheStateUntouched_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Cancel") << false;
        QTest::newRow("Escape") << true;
    }
    // Changes the choice inside the sheet before leaving: Control adds A row 1, and the plain
    // click replaces B's choice with row 0.
    void cancelAndEscapeLeaveTheStateUntouched() {
        QFETCH(bool, escape);
        Sheet sheet(linkableResult(), {0}, {1});
        const ReconciliationResult before = *sheet.state().result();
        const auto selectedA = sheet.state().selectedUnmatchedAIDs();
        const auto selectedB = sheet.state().selectedUnmatchedBIDs();
        sheet.click(SourceSide::sourceA, 1);
        sheet.click(SourceSide::sourceB, 0, Qt::NoModifier);
        if (escape) {
            QTest::keyClick(sheet.sheet->list(SourceSide::sourceA), Qt::Key_Escape);
        } else {
            QTest::mouseClick(sheet.sheet->cancelButton(), Qt::LeftButton);
        }
        // Both ways reject and hide the sheet, and they leave the result, the table's selection
        // and the undo history as they were.
        QCOMPARE(sheet.sheet->result(), static_cast<int>(QDialog::Rejected));
        QVERIFY(!sheet.sheet->isVisible());
        QCOMPARE(*sheet.state().result(), before);
        QCOMPARE(sheet.state().selectedUnmatchedAIDs(), selectedA);
        QCOMPARE(sheet.state().selectedUnmatchedBIDs(), selectedB);
        QVERIFY(!sheet.state().canUndo());
    }

    // Sums beyond the 64-bit range stop at its ends instead of wrapping.
    void sumsOutsideTheRangeSaturate() {
        // Two rows at the largest int64 make sumA saturate at 9223372036854775807 cents, shown as
        // $92,233,720,368,547,758.07.
        constexpr int64_t largest = std::numeric_limits<int64_t>::max();
        ReconciliationResult result;
        result.unmatchedA = {record(largest, "Huge", 1), record(largest, "Huge again", 1)};
        // B is −largest, so sumA − sumB would be twice the largest value; it saturates at the top
        // end and shows with a plus sign.
        result.unmatchedB = {record(-largest, "Negative", 1, 3, SourceSide::sourceB)};
        Sheet sheet(result, {0, 1}, {0});
        QCOMPARE(sheet.text("sumA"), QStringLiteral("$92,233,720,368,547,758.07"));
        QCOMPARE(sheet.text("variance"), QStringLiteral("+$92,233,720,368,547,758.07"));
        // Saturated sums do not block linking while both sides have rows.
        QVERIFY(sheet.sheet->linkButton()->isEnabled());
    }
};

TALLYFOLD_VIEW_TEST_MAIN(ManualMatchSheetTests)
#include "ManualMatchSheetTests.moc"
