/*
 * Drives a shown ResultsTableView over the fixed review result from ReviewFixtures. It checks the
 * tab counts, the filtering by tab and search, the placeholders, cell and header formatting, the
 * currency symbol, the Manual Match button, selection binding in both directions, column widths,
 * the scrolling tab strip, and keyboard focus. Each test builds its own Pane, which attaches a
 * QAbstractItemModelTester to the match model and to both unmatched models. Any model-contract
 * break during a test therefore fails it through QtTest. Changes go in through clicks, typed keys
 * or AppState setters, and are read back from the view's models and widgets.
 */
#include "ReviewFixtures.h"
#include "ViewTestSupport.h"
#include "Views/Kit/Colours.h"
#include "Views/Kit/Placeholder.h"
#include "Views/Kit/Symbol.h"
#include "Views/Results/FilterChip.h"
#include "Views/Results/FilterTabStrip.h"
#include "Views/Results/MatchTableColumns.h"
#include "Views/Results/ResultsTableView.h"
#include "Views/Results/RowTableModel.h"
#include "Views/Results/SearchBox.h"
#include "Views/Results/UnmatchedTableColumns.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QToolButton>

using namespace tallyfold;
using testing::columnTexts;
using testing::ReviewWorld;

// Registering the enum lets data-driven tests use it in QTest::addColumn and QFETCH.
Q_DECLARE_METATYPE(ResultFilterTab)

namespace {

// Picks the column table to look up: a model counts as a match table only if it has as many
// columns as `matchTableColumns` and is a RowTableModel<MatchGroup>. Any other model uses
// `unmatchedTableColumns`.
int minimumWidth(const QTableView& table, int column) {
    const bool matches = table.model()->columnCount() == static_cast<int>(matchTableColumns.size()) &&
                         dynamic_cast<const RowTableModel<MatchGroup>*>(table.model()) != nullptr;
    const auto index = static_cast<std::size_t>(column);
    return matches ? matchTableColumns[index].widths.minWidth : unmatchedTableColumns[index].widths.minWidth;
}

// Whether the strip leaves the part of `chip` inside its viewport blank.
bool drawsNothingOf(QScrollArea& strip, const QWidget& chip) {
    // Compares the grabbed strip against its Window palette colour, pixel by pixel, over only the
    // part of the chip inside the viewport. A chip wholly outside the viewport gives an empty area
    // and so counts as blank.
    const QImage image = strip.grab().toImage();
    const QColor blank = strip.palette().color(QPalette::Window);
    const QRect viewport = strip.viewport()->geometry();
    const QRect area = QRect(chip.mapTo(&strip, QPoint()), chip.size()).intersected(viewport);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixelColor(x, y) != blank) {
                return false;
            }
        }
    }
    return true;
}

// A shown pane over a review result, with every model under the tester.
struct Pane {
    // The review world is declared before the view, so its state exists when the view is built
    // from it. The testers are declared after the view, so they are destroyed first, while the
    // models they watch still exist.
    explicit Pane(ReconciliationResult result = testing::reviewResult()) : review(std::move(result)) {
        for (QTableView* table : {view.matchTable(), view.unmatchedTable(SourceSide::sourceA),
                                  view.unmatchedTable(SourceSide::sourceB)}) {
            testers.push_back(std::make_unique<QAbstractItemModelTester>(
                table->model(), QAbstractItemModelTester::FailureReportingMode::QtTest));
        }
        view.resize(1000, 500);
        view.show();
    }
    AppState& state() { return *review.state; }
    const QAbstractItemModel& matchModel() { return *view.matchTable()->model(); }
    const QAbstractItemModel& unmatchedModel(SourceSide side) { return *view.unmatchedTable(side)->model(); }
    std::vector<std::size_t> counts() {
        std::vector<std::size_t> out;
        for (const ResultFilterTab tab : EnumCases<ResultFilterTab>::all) {
            out.push_back(view.chip(tab)->count());
        }
        return out;
    }
    // Types each character as a key press, also those outside Latin-1.
    void typeSearch(const QString& text) {
        for (const QChar character : text) {
            // Key_unknown carrying the character as text makes the field insert it as typed text,
            // so characters such as "€" get through. An empty string sends nothing.
            QTest::sendKeyEvent(QTest::Click, view.searchBox()->field(), Qt::Key_unknown, QString(character),
                                Qt::NoModifier);
        }
    }

    ReviewWorld review;
    ResultsTableView view{*review.state};
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
};

// Column 2 is Description, per the header titles checked below. Clicking its centre hits a row
// whatever the widths of the narrower columns.
QPoint rowCentre(QTableView& table, int row, int column = 2) {
    return table.visualRect(table.model()->index(row, column)).center();
}

} // namespace

class ResultsTableViewTests : public QObject {
    Q_OBJECT

  private slots:
    void tabsCountTheUnfilteredResultWhateverTheSearch() {
        Pane pane;
        // One count per tab, in EnumCases order: All Matches first with 5, Unmatched B last with
        // 2. Each count is taken from the whole result.
        const std::vector<std::size_t> expected{5, 2, 1, 2, 2, 2};
        QCOMPARE(pane.counts(), expected);
        QCOMPARE(pane.view.chip(ResultFilterTab::fuzzyReview)->toolTip(),
                 QStringLiteral("Filter view to Fuzzy Review (2)"));
        pane.typeSearch(QStringLiteral("north"));
        QCOMPARE(pane.state().searchQuery(), std::string("north"));
        // Only the Northwind group matches "north", yet the counts must not change, because chips
        // count the unfiltered result.
        QCOMPARE(pane.matchModel().rowCount(), 1);
        QCOMPARE(pane.counts(), expected);
        QTest::mouseClick(pane.view.chip(ResultFilterTab::unmatchedA), Qt::LeftButton);
        QCOMPARE(pane.state().selectedFilter(), ResultFilterTab::unmatchedA);
        QVERIFY(pane.view.chip(ResultFilterTab::unmatchedA)->isSelected());
        QVERIFY(!pane.view.chip(ResultFilterTab::allMatches)->isSelected());
        // Switching tabs by click moves the selected chip and still leaves every count as it was.
        QCOMPARE(pane.counts(), expected);
    }

    void tabsShowTheirListsInOrder_data() {
        QTest::addColumn<ResultFilterTab>("tab");
        QTest::addColumn<QStringList>("descriptions");
        // Descriptions are listed in result order. The hand-linked group appears under Exact
        // one-to-one as well as under All.
        QTest::newRow("all") << ResultFilterTab::allMatches
                             << QStringList{"Northwind Labs Enterprise Plan",
                                            "2 items \u2192 STRIPE TRANSFER", "Coffee", "Acme",
                                            "Hand linked"};
        QTest::newRow("exact with the manual link")
            << ResultFilterTab::exactOneToOne << QStringList{"Northwind Labs Enterprise Plan", "Hand linked"};
        QTest::newRow("batched") << ResultFilterTab::batchedOneToN
                                 << QStringList{"2 items \u2192 STRIPE TRANSFER"};
        QTest::newRow("fuzzy") << ResultFilterTab::fuzzyReview << QStringList{"Coffee", "Acme"};
    }
    void tabsShowTheirListsInOrder() {
        QFETCH(ResultFilterTab, tab);
        QFETCH(QStringList, descriptions);
        Pane pane;
        QTest::mouseClick(pane.view.chip(tab), Qt::LeftButton);
        QCOMPARE(pane.view.currentContent(), pane.view.matchTable());
        const std::vector<QString> shown = columnTexts(pane.matchModel(), MatchColumn::description);
        QCOMPARE(QStringList(shown.begin(), shown.end()), descriptions);
        // The Manual Match button stays hidden on every match tab and appears only on an unmatched
        // tab.
        QVERIFY(!pane.view.manualMatchButton()->isVisibleTo(&pane.view));
    }

    void placeholdersNameWhatIsMissing_data() {
        QTest::addColumn<ResultFilterTab>("tab");
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("withoutFuzzyOrUnmatchedB");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("description");
        // With the search empty, an empty tab says the category is empty rather than that a search
        // hid its rows.
        QTest::newRow("empty category")
            << ResultFilterTab::fuzzyReview << QString() << true << "No Matching Records"
            << "No items in this category.";
        // A query of only spaces still counts as a search: it is quoted back, and the clear button
        // shows.
        QTest::newRow("spaces only") << ResultFilterTab::fuzzyReview << "   " << true << "No Matching Records"
                                     << "No rows match \"   \".";
        QTest::newRow("no hit") << ResultFilterTab::allMatches << "zzz" << false << "No Matching Records"
                                << "No rows match \"zzz\".";
        // A search that hides rows must not claim there are none.
        QTest::newRow("search hides every A row")
            << ResultFilterTab::unmatchedA << "zzz" << false << "No Matching Records"
            << "No rows match \"zzz\".";
        // The Unmatched B tab has its own message when the source has no unmatched rows at all,
        // which differs from the generic empty-category text.
        QTest::newRow("no unmatched B row")
            << ResultFilterTab::unmatchedB << QString() << true << "Zero Unmatched Rows in Source B"
            << "Every row in Source B has been reconciled.";
    }
    void placeholdersNameWhatIsMissing() {
        QFETCH(ResultFilterTab, tab);
        QFETCH(QString, query);
        QFETCH(bool, withoutFuzzyOrUnmatchedB);
        QFETCH(QString, title);
        QFETCH(QString, description);
        ReconciliationResult result = testing::reviewResult();
        if (withoutFuzzyOrUnmatchedB) {
            // Removing every fuzzy group and every unmatched B row leaves the Fuzzy Review and
            // Unmatched B tabs empty for the rows that ask for it.
            result.matches.eraseIf(
                [](const MatchGroup& group) { return group.kind == MatchKind::fuzzyCandidate; });
            result.unmatchedB = {};
        }
        Pane pane(std::move(result));
        QTest::mouseClick(pane.view.chip(tab), Qt::LeftButton);
        pane.typeSearch(query);
        auto* placeholder = qobject_cast<Placeholder*>(pane.view.currentContent());
        QVERIFY(placeholder != nullptr);
        QCOMPARE(placeholder->title(), title);
        QCOMPARE(placeholder->description(), description);
        // The clear button is visible exactly when something has been typed, including spaces.
        QCOMPARE(pane.view.searchBox()->clearButton()->isVisibleTo(&pane.view), !query.isEmpty());
    }

    void theClearButtonEmptiesTheQuery() {
        Pane pane;
        // Two spaces are enough to show the clear button, so whitespace is treated as a query.
        pane.typeSearch(QStringLiteral("  "));
        QVERIFY(pane.view.searchBox()->clearButton()->isVisible());
        QTest::mouseClick(pane.view.searchBox()->clearButton(), Qt::LeftButton);
        QCOMPARE(pane.state().searchQuery(), std::string());
        QCOMPARE(pane.view.searchBox()->text(), QString());
        QVERIFY(!pane.view.searchBox()->clearButton()->isVisible());
        // After clearing, all 5 groups are back in the match table.
        QCOMPARE(pane.matchModel().rowCount(), 5);
    }

    void statusPillsReadTheReviewState() {
        Pane pane;
        const std::vector<QString> pills = columnTexts(pane.matchModel(), MatchColumn::status);
        // Fuzzy groups show their score with "Review" and the hand-linked group shows "Approved".
        // Rows 2 and 4 are the ones checked for tint below.
        const std::vector<QString> expected{"Matched", "Matched", "63% Review", "99% Review", "Approved"};
        QCOMPARE(pills, expected);
        // The tint role is read through the text helper, so each enum value arrives as a number
        // string and is compared after `toInt`.
        const std::vector<QString> tints = columnTexts(pane.matchModel(), MatchColumn::status, tintRole);
        QCOMPARE(tints[2].toInt(), static_cast<int>(style::Tint::orange));
        QCOMPARE(tints[4].toInt(), static_cast<int>(style::Tint::green));
    }

    void kindsShowTheirSymbolsInTheirColours() {
        Pane pane;
        const auto& model = pane.matchModel();
        std::vector<Symbol> symbols;
        for (int row = 0; row < model.rowCount(); ++row) {
            symbols.push_back(model.index(row, MatchColumn::kind).data(symbolRole).value<Symbol>());
        }
        const std::vector<Symbol> expected{Symbol::checkmarkCircleFill, Symbol::squareStack3dUpFill,
                                           Symbol::questionmarkCircleFill, Symbol::questionmarkCircleFill,
                                           Symbol::linkCircleFill};
        QCOMPARE(symbols, expected);
        // Row 4, the hand-linked group, is tinted purple. Row 1, the two-item batch, shows "2:1"
        // as its kind text.
        QCOMPARE(model.index(4, MatchColumn::kind).data(tintRole).toInt(),
                 static_cast<int>(style::Tint::purple));
        QCOMPARE(model.index(1, MatchColumn::kind).data().toString(), QStringLiteral("2:1"));
    }

    void matchCellsFormatAmountsAndDashes() {
        Pane pane;
        const auto& model = pane.matchModel();
        QCOMPARE(model.index(0, MatchColumn::sourceANet).data().toString(), QStringLiteral("$1,164.90"));
        QCOMPARE(model.index(0, MatchColumn::sourceB).data().toString(), QStringLiteral("$1,164.90"));
        // A zero variance shows an em dash in the secondary colour at normal weight rather than
        // "$0.00".
        QCOMPARE(model.index(0, MatchColumn::variance).data().toString(), QStringLiteral("\u2014"));
        QCOMPARE(model.index(0, MatchColumn::variance).data(Qt::ForegroundRole).value<QColor>(),
                 style::color(style::Tint::secondary));
        QCOMPARE(model.index(0, MatchColumn::variance).data(Qt::FontRole).value<QFont>().weight(),
                 QFont::Normal);
        // A nonzero variance carries an explicit sign, "-$2.50" or "+$0.10", and the negative one
        // is tinted orange.
        QCOMPARE(model.index(1, MatchColumn::variance).data().toString(), QStringLiteral("-$2.50"));
        QCOMPARE(model.index(1, MatchColumn::variance).data(Qt::ForegroundRole).value<QColor>(),
                 style::color(style::Tint::orange));
        QCOMPARE(model.index(2, MatchColumn::variance).data().toString(), QStringLiteral("+$0.10"));
        QCOMPARE(model.index(1, MatchColumn::description).data(secondaryTextRole).toString(),
                 QStringLiteral("Batch of 2 \u00B7 Same day"));
        const auto alignment =
            model.index(0, MatchColumn::sourceB).data(Qt::TextAlignmentRole).value<Qt::Alignment>();
        QVERIFY(alignment & Qt::AlignRight);
    }

    // Every title leads but the amounts', which stand over their figures at the trailing edge.
    void headersNameTheColumnsAndLineUpTheAmounts_data() {
        QTest::addColumn<bool>("matches");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QList<int>>("trailing");
        // Trailing-aligned columns are the three amounts: 3–5 in the match table and 4–6 (Gross,
        // Fee, Net) in the unmatched table.
        QTest::newRow("match groups")
            << true
            << QStringList{"Kind", "Date", "Description", "Source A (Net)", "Source B", "Variance", "Status"}
            << QList<int>{3, 4, 5};
        QTest::newRow("unmatched rows")
            << false << QStringList{"Row", "Date", "Description", "Reference", "Gross", "Fee", "Net"}
            << QList<int>{4, 5, 6};
    }
    void headersNameTheColumnsAndLineUpTheAmounts() {
        QFETCH(bool, matches);
        QFETCH(QStringList, titles);
        QFETCH(QList<int>, trailing);
        Pane pane;
        const QAbstractItemModel& model =
            matches ? pane.matchModel() : pane.unmatchedModel(SourceSide::sourceA);
        QCOMPARE(model.columnCount(), titles.size());
        for (int column = 0; column < model.columnCount(); ++column) {
            QCOMPARE(model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString(), titles[column]);
            const auto alignment =
                model.headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>();
            // Only the listed columns may carry AlignRight in their header; every other column
            // must lead.
            QCOMPARE(bool(alignment & Qt::AlignRight), trailing.contains(column));
        }
    }

    void unmatchedCellsShowDashesForWhatIsMissing() {
        Pane pane;
        QTest::mouseClick(pane.view.chip(ResultFilterTab::unmatchedA), Qt::LeftButton);
        QCOMPARE(pane.view.currentContent(), pane.view.unmatchedTable(SourceSide::sourceA));
        const auto& model = pane.unmatchedModel(SourceSide::sourceA);
        // Row #8 lacks date, description, reference and fee, so each shows an em dash, and its Net
        // equals its Gross.
        const std::vector<QString> first{"#7", "20504", "Refund ECOLE", "R-1", "-$42.10", "$0.30", "-$41.80"};
        const std::vector<QString> second{"#8", "\u2014", "\u2014", "\u2014", "$9.99", "\u2014", "$9.99"};
        for (int column = 0; column < UnmatchedColumn::count; ++column) {
            QCOMPARE(model.index(0, column).data().toString(), first[static_cast<std::size_t>(column)]);
            QCOMPARE(model.index(1, column).data().toString(), second[static_cast<std::size_t>(column)]);
        }
    }

    void aNewCurrencySymbolReachesEveryAmount() {
        Pane pane;
        // Changing the symbol in the state must reformat every amount already shown, without
        // rebuilding the pane.
        pane.state().setCurrencySymbol("\u20AC");
        for (const int column : {MatchColumn::sourceANet, MatchColumn::sourceB}) {
            for (const QString& text : columnTexts(pane.matchModel(), column)) {
                QVERIFY2(text.contains(QStringLiteral("\u20AC")) && !text.contains(QLatin1Char('$')),
                         qPrintable(text));
            }
        }
        QCOMPARE(pane.matchModel().index(1, MatchColumn::variance).data().toString(),
                 QStringLiteral("-\u20AC2.50"));
        QTest::mouseClick(pane.view.chip(ResultFilterTab::unmatchedB), Qt::LeftButton);
        QCOMPARE(pane.unmatchedModel(SourceSide::sourceB).index(1, UnmatchedColumn::gross).data().toString(),
                 QStringLiteral("\u20AC800.00"));
        // The search reads amounts with the symbol in use.
        pane.typeSearch(QStringLiteral("\u20AC800"));
        QCOMPARE(pane.unmatchedModel(SourceSide::sourceB).rowCount(), 1);
    }

    void manualMatchNeedsUnmatchedRowsOnBothSides() {
        Pane pane;
        QPushButton* button = pane.view.manualMatchButton();
        // Hidden on the All Matches tab that the pane opens on.
        QVERIFY(!button->isVisibleTo(&pane.view));
        QTest::mouseClick(pane.view.chip(ResultFilterTab::unmatchedB), Qt::LeftButton);
        QVERIFY(button->isVisibleTo(&pane.view));
        QVERIFY(button->isEnabled());
        QCOMPARE(button->toolTip(),
                 QStringLiteral("Link 1 row from Unmatched A with 1..N rows from Unmatched B"));
        // A search that hides every row leaves it usable.
        pane.typeSearch(QStringLiteral("zzz"));
        // Enablement follows the result's unmatched rows on both sides, not the rows the search
        // leaves visible.
        QVERIFY(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(pane.state().showingManualMatchSheet());

        ReconciliationResult withoutA = testing::reviewResult();
        withoutA.unmatchedA = {};
        // Replacing the result with one that has no unmatched A rows disables the button on the
        // spot.
        pane.state().setResult(withoutA);
        QVERIFY(!button->isEnabled()); // even though Source B, on screen, has rows
    }

    void theMatchSelectionIsBoundBothWays() {
        Pane pane;
        QTableView& table = *pane.view.matchTable();
        // Clicking row 2 writes that group's id to the state.
        QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, rowCentre(table, 2));
        QCOMPARE(pane.state().selectedMatchID(), pane.state().result()->matches[2].id);

        // Setting the id from the state selects exactly that row in the table.
        pane.state().setSelectedMatchID(pane.state().result()->matches[4].id);
        QCOMPARE(table.selectionModel()->selectedRows().size(), 1);
        QCOMPARE(table.selectionModel()->selectedRows().front().row(), 4);

        // A search that hides the group keeps the selection in the state.
        pane.typeSearch(QStringLiteral("north"));
        // "north" leaves only row 0 visible. The table then shows no selection, but the state
        // still holds row 4's id.
        QCOMPARE(pane.state().selectedMatchID(), pane.state().result()->matches[4].id);
        QVERIFY(table.selectionModel()->selectedRows().isEmpty());

        pane.state().setSelectedMatchID(std::nullopt);
        // The id is cleared before the search, so the group reappears without being reselected.
        pane.state().setSearchQuery({});
        QVERIFY(table.selectionModel()->selectedRows().isEmpty());
    }

    void theUnmatchedSelectionsAreBoundBothWays() {
        Pane pane;
        QTest::mouseClick(pane.view.chip(ResultFilterTab::unmatchedB), Qt::LeftButton);
        QTableView& table = *pane.view.unmatchedTable(SourceSide::sourceB);
        QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, rowCentre(table, 0));
        // A plain click then a Ctrl-click builds a two-row selection, and both ids reach the B set
        // while the A set stays empty.
        QTest::mouseClick(table.viewport(), Qt::LeftButton, Qt::ControlModifier, rowCentre(table, 1));
        const auto& unmatchedB = pane.state().result()->unmatchedB;
        QCOMPARE(pane.state().selectedUnmatchedBIDs(),
                 (std::unordered_set<Uuid>{unmatchedB[0].id, unmatchedB[1].id}));
        QVERIFY(pane.state().selectedUnmatchedAIDs().empty());

        // Setting the state narrows the table selection to just row 1.
        pane.state().setSelectedUnmatchedBIDs({unmatchedB[1].id});
        QCOMPARE(table.selectionModel()->selectedRows().size(), 1);
        QCOMPARE(table.selectionModel()->selectedRows().front().row(), 1);

        // The A selection set while another tab shows appears when its tab does.
        const Uuid firstA = pane.state().result()->unmatchedA[0].id;
        // Setting the A set while the B tab is shown must survive the tab switch and select row 0
        // of the A table when it appears.
        pane.state().setSelectedUnmatchedAIDs({firstA});
        QTest::mouseClick(pane.view.chip(ResultFilterTab::unmatchedA), Qt::LeftButton);
        QTableView& tableA = *pane.view.unmatchedTable(SourceSide::sourceA);
        QCOMPARE(tableA.selectionModel()->selectedRows().size(), 1);
        QCOMPARE(tableA.selectionModel()->selectedRows().front().row(), 0);
        QCOMPARE(pane.state().selectedUnmatchedAIDs(), std::unordered_set<Uuid>{firstA});
    }

    // The description takes the room the other columns leave, but never less
    // than its minimum: a narrow pane scrolls sideways instead.
    void theDescriptionColumnFillsTheRoomDownToItsMinimum() {
        Pane pane;
        QTableView& table = *pane.view.matchTable();
        QHeaderView& header = *table.horizontalHeader();
        const auto othersWidth = [&] {
            int width = 0;
            for (int column = 0; column < header.count(); ++column) {
                width += column == MatchColumn::description ? 0 : header.sectionSize(column);
            }
            return width;
        };
        // At the initial 1000-pixel width, the description takes exactly the viewport width left
        // after every other column.
        QCOMPARE(header.sectionSize(MatchColumn::description), table.viewport()->width() - othersWidth());
        pane.view.resize(500, 500);
        QApplication::processEvents();
        // At 500 wide there is not enough room, so the description stops at its 180 minimum.
        QCOMPARE(header.sectionSize(MatchColumn::description), 180);
        header.resizeSection(MatchColumn::status, 400); // beyond its maximum of 115
        // Widths beyond a column's maximum are clamped, even when set directly on the header.
        QCOMPARE(header.sectionSize(MatchColumn::status), 115);
    }

    // Between the sum of the minimums and the ideal widths, the columns shrink
    // toward their minimums and the table does not scroll sideways.
    void theColumnsGiveUpWidthBeforeTheTableScrolls() {
        Pane pane;
        for (const SourceSide side : {SourceSide::sourceA, SourceSide::sourceB}) {
            // Each table is measured while its own tab shows it: All Matches for the match table,
            // and the side's unmatched tab for that table.
            pane.state().setSelectedFilter(ResultFilterTab::allMatches);
            for (QTableView* table : {pane.view.matchTable(), pane.view.unmatchedTable(side)}) {
                if (table != pane.view.matchTable()) {
                    pane.state().setSelectedFilter(side == SourceSide::sourceA ? ResultFilterTab::unmatchedA
                                                                               : ResultFilterTab::unmatchedB);
                }
                QHeaderView& header = *table->horizontalHeader();
                int minimums = 0;
                for (int column = 0; column < header.count(); ++column) {
                    // The sum of the column minimums is the narrowest viewport the table can fill
                    // without scrolling.
                    minimums += minimumWidth(*table, column);
                }
                for (const int room : {minimums + 1, minimums + 40, minimums + 90}) {
                    // The difference between the view and the viewport width (frames, margins,
                    // scroll bar) is added, so the viewport ends up exactly `room` wide. For
                    // example, if the minimums sum to 600, room takes 601, 640 and 690.
                    pane.view.resize(room + (pane.view.width() - table->viewport()->width()), 500);
                    QApplication::processEvents();
                    QCOMPARE(table->viewport()->width(), room);
                    // The columns must fill the viewport exactly, with no horizontal scroll range,
                    // and none below its minimum.
                    QCOMPARE(header.length(), room);
                    QCOMPARE(table->horizontalScrollBar()->maximum(), 0);
                    for (int column = 0; column < header.count(); ++column) {
                        QVERIFY(header.sectionSize(column) >= minimumWidth(*table, column));
                    }
                }
            }
        }
    }

    // The strip takes the room the bar leaves it; what does not fit scrolls,
    // and a tab cut by an edge is not drawn, so no count is ever cut short.
    void theTabStripShowsOnlyWholeTabs_data() {
        QTest::addColumn<int>("paneWidth");
        QTest::addColumn<int>("count");
        QTest::addColumn<ResultFilterTab>("selected");
        // Four widths, three counts and two selected tabs give 24 rows. Larger counts make every
        // chip wider, so the narrow widths squeeze the strip.
        for (const int width : {1300, 1000, 700, 560}) {
            for (const int count : {7, 1583, 134272}) {
                for (const ResultFilterTab tab : {ResultFilterTab::allMatches, ResultFilterTab::unmatchedB}) {
                    QTest::addRow("%d wide, count %d, %s", width, count, rawValue(tab).data())
                        << width << count << tab;
                }
            }
        }
    }
    void theTabStripShowsOnlyWholeTabs() {
        QFETCH(int, paneWidth);
        QFETCH(int, count);
        QFETCH(ResultFilterTab, selected);
        Pane pane;
        pane.view.resize(paneWidth, 500);
        pane.state().setSelectedFilter(selected);
        for (const ResultFilterTab tab : EnumCases<ResultFilterTab>::all) {
            // The same count is set on every chip directly, bypassing the result, so chip widths
            // depend only on the data row.
            pane.view.chip(tab)->setCount(static_cast<std::size_t>(count));
        }
        QApplication::processEvents();
        QApplication::processEvents();
        FilterTabStrip& strip = *pane.view.tabStrip();
        // The strip counts as squeezed when it is narrower than the width needed to show every
        // chip.
        const bool allFit = strip.width() >= strip.sizeHint().width();
        if (!allFit) {
            // Squeezed: only the bar's spacing and the 8 of flexible space separate it from what follows.
            QWidget* next = pane.view.manualMatchButton()->isVisible()
                                ? static_cast<QWidget*>(pane.view.manualMatchButton())
                                : pane.view.searchBox();
            QCOMPARE(next->x() - (strip.x() + strip.width()), 10 + 8 + 10);
        }
        // The strip always brings the selected chip fully into view, even when it is the last tab.
        QVERIFY(strip.showsWhole(*pane.view.chip(selected)));
        // Room to spare goes to the flexible space; the search field keeps its width.
        QCOMPARE(pane.view.searchBox()->width(), pane.view.searchBox()->sizeHint().width());
        for (const ResultFilterTab tab : EnumCases<ResultFilterTab>::all) {
            const FilterChip& chip = *pane.view.chip(tab);
            QVERIFY(chip.width() >= chip.sizeHint().width());
            // A chip is never drawn cut off: it is either shown whole or left entirely blank
            // within the viewport.
            QVERIFY(strip.showsWhole(chip) || drawsNothingOf(strip, chip));
            if (allFit) {
                QVERIFY(strip.showsWhole(chip));
            }
        }
    }

    void theWheelAndTheArrowsScrollTheTabs_data() {
        QTest::addColumn<int>("paneWidth");
        // These widths are narrow enough that All Matches shows whole but Unmatched B does not.
        for (const int width : {560, 640, 720}) {
            QTest::addRow("%d wide", width) << width;
        }
    }
    void theWheelAndTheArrowsScrollTheTabs() {
        QFETCH(int, paneWidth);
        Pane pane;
        pane.view.resize(paneWidth, 500);
        QApplication::processEvents();
        QApplication::processEvents();
        FilterTabStrip& strip = *pane.view.tabStrip();
        FilterChip& first = *pane.view.chip(ResultFilterTab::allMatches);
        FilterChip& last = *pane.view.chip(ResultFilterTab::unmatchedB);
        QVERIFY(strip.showsWhole(first));
        QVERIFY(!strip.showsWhole(last));
        QVERIFY(strip.forwardButton()->isVisible());
        for (int notch = 0; notch < 6; ++notch) {
            // Six downward notches are enough to reach the end, where the last chip is whole, the
            // first is not, and the forward button is disabled.
            testing::turnWheel(strip, -1);
        }
        QVERIFY(strip.showsWhole(last));
        QVERIFY(!strip.showsWhole(first));
        QVERIFY(!strip.forwardButton()->isEnabled());
        // Past the end the wheel goes on to the bar; the strip stays put.
        testing::turnWheel(strip, -1);
        QVERIFY(strip.showsWhole(last));
        QTest::mouseClick(strip.backButton(), Qt::LeftButton);
        QTest::mouseClick(strip.backButton(), Qt::LeftButton);
        // After two back clicks, a turn of 6 the other way returns to the start. Scrolling never
        // changes the selected filter.
        testing::turnWheel(strip, 6);
        QVERIFY(strip.showsWhole(first));
        QCOMPARE(pane.state().selectedFilter(), ResultFilterTab::allMatches);
    }

    void theKeyboardMovesFromTheTabsToTheSearchAndTheTable() {
        Pane pane;
        QApplication::setActiveWindow(&pane.view);
        QVERIFY(QTest::qWaitForWindowActive(&pane.view));
        pane.view.chip(ResultFilterTab::allMatches)->setFocus();
        // Five Tab presses walk the six chips from All Matches to Unmatched B.
        for (int press = 0; press < 5; ++press) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(QApplication::focusWidget(), pane.view.chip(ResultFilterTab::unmatchedB));
        // On All Matches the Manual Match button is hidden, so focus goes straight from the last
        // chip to the search field.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); // Manual Match is not shown on this tab
        QCOMPARE(QApplication::focusWidget(), pane.view.searchBox()->field());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), pane.view.matchTable());
        // Rows are chosen whole: Tab leaves the table instead of walking its cells.
        const QModelIndex current = pane.view.matchTable()->currentIndex();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != pane.view.matchTable());
        // The table's current index is unchanged by the Tab that left it.
        QCOMPARE(pane.view.matchTable()->currentIndex(), current);
    }

    void theFindCommandFocusesTheSearchEveryTimeButOpeningDoesNot() {
        Pane pane;
        QApplication::setActiveWindow(&pane.view);
        QVERIFY(QTest::qWaitForWindowActive(&pane.view));
        QLineEdit* field = pane.view.searchBox()->field();
        // Opening the pane must not put focus in the search field.
        QVERIFY(!field->hasFocus());
        for (int press = 1; press <= 2; ++press) {
            pane.view.matchTable()->setFocus();
            QVERIFY(!field->hasFocus());
            // Each increment of the trigger refocuses the field, including the second one after
            // focus moved back to the table.
            pane.state().setSearchFocusTrigger(pane.state().searchFocusTrigger() + 1);
            QVERIFY(field->hasFocus());
        }
    }
};

TALLYFOLD_VIEW_TEST_MAIN(ResultsTableViewTests)
#include "ResultsTableViewTests.moc"
