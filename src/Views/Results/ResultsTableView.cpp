/*
 * Builds the results pane: a top bar of filter tabs, the Manual Match button and the search box,
 * over a stack holding one page per list (match groups, unmatched A, unmatched B), each page
 * itself a stack of its table and a placeholder. AppState signals drive the widgets through
 * showFilter, showCounts, reloadContent and the show…Selection methods. User actions go back
 * through the write…Selection methods and the state's setters. showingState_ is raised while the
 * view pushes state into a selection model, so the selectionChanged handlers that push triggers do
 * not write the same selection back. Only the chosen tab's model holds rows.
 */
#include "Views/Results/ResultsTableView.h"

#include "App/AppState.h"
#include "Views/Kit/ButtonRole.h"
#include "Views/Kit/Divider.h"
#include "Views/Kit/MatchPresentation.h"
#include "Views/Kit/Placeholder.h"
#include "Views/Kit/SymbolIcons.h"
#include "Views/Kit/TextStyle.h"
#include "Views/Results/FilterChip.h"
#include "Views/Results/FilterTabStrip.h"
#include "Views/Results/MatchTableColumns.h"
#include "Views/Results/RowDelegate.h"
#include "Views/Results/RowPainter.h"
#include "Views/Results/RowTableModel.h"
#include "Views/Results/SearchBox.h"
#include "Views/Results/TableColumns.h"
#include "Views/Results/UnmatchedTableColumns.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <vector>

namespace tallyfold {
namespace {

// The delegate is built from the same column list as the model, so its looks and the model's
// columns share indexes; the widths are copied out in column order for applyTableColumns.
template <class Row>
QTableView* makeTable(RowTableModel<Row>* model, int rowHeight, QAbstractItemView::SelectionMode mode) {
    auto* table = new QTableView;
    table->setModel(model);
    // The delegate gets the table as its Qt parent, so the table owns it and deletes it with
    // itself.
    table->setItemDelegate(new RowDelegate(model->columns(), table));
    table->setSelectionMode(mode);
    // Rows are chosen whole: the arrows move within the table, Tab leaves it.
    table->setTabKeyNavigation(false);
    table->setFrameShape(QFrame::NoFrame);
    std::vector<ColumnWidths> widths;
    for (const RowColumn<Row>& column : model->columns()) {
        widths.push_back(column.widths);
    }
    applyTableColumns(*table, std::move(widths), rowHeight);
    return table;
}

QString sideLabel(SourceSide side) {
    return presentation::text(rawValue(side));
}

// Consecutive rows as one range each, so selecting thousands of rows stays cheap.
QItemSelection selectionOfRows(const QAbstractItemModel& model, const std::vector<int>& rows) {
    QItemSelection selection;
    const int lastColumn = model.columnCount() - 1;
    std::size_t i = 0;
    while (i < rows.size()) {
        std::size_t end = i;
        while (end + 1 < rows.size() && rows[end + 1] == rows[end] + 1) {
            ++end;
        }
        selection.select(model.index(rows[i], 0), model.index(rows[end], lastColumn));
        i = end + 1;
    }
    return selection;
}

} // namespace

// The models and content_ are made in the initializer list because makeTable needs the models and
// buildPage adds each page to content_.
ResultsTableView::ResultsTableView(AppState& state, QWidget* parent)
    : QWidget(parent), state_(state), content_(new QStackedWidget(this)),
      matchModel_(new RowTableModel<MatchGroup>(state, matchTableColumns, &AppState::filteredMatches, this)),
      modelA_(new RowTableModel<TransactionRecord>(state, unmatchedTableColumns,
                                                   &AppState::filteredUnmatchedA, this)),
      modelB_(new RowTableModel<TransactionRecord>(state, unmatchedTableColumns,
                                                   &AppState::filteredUnmatchedB, this)) {
    // Room for the description and its line of reasons.
    const int matchRowHeight = RowPainter::linesHeight() + 8;
    // An unmatched row holds one callout line plus 10 of padding.
    const int recordRowHeight = QFontMetrics(style::font(style::TextStyle::callout)).height() + 10;

    // The match table allows one selected row because the state keeps a single selected match ID,
    // while each unmatched table allows many because the state keeps a set of IDs per side.
    auto* matchTable = makeTable(matchModel_, matchRowHeight, QAbstractItemView::SingleSelection);
    matchTable->setAccessibleName(tr("Match groups"));
    matches_ =
        buildPage(matchTable, {Symbol::tray, tr("No Matching Records"), tr("No items in this category.")});
    for (const SourceSide side : {SourceSide::sourceA, SourceSide::sourceB}) {
        auto* table = makeTable(model(side), recordRowHeight, QAbstractItemView::ExtendedSelection);
        table->setAccessibleName(tr("Unmatched rows in %1").arg(sideLabel(side)));
        (side == SourceSide::sourceA ? unmatchedA_ : unmatchedB_) =
            buildPage(table, {Symbol::checkmarkSealFill, tr("Zero Unmatched Rows in %1").arg(sideLabel(side)),
                              tr("Every row in %1 has been reconciled.").arg(sideLabel(side))});
    }

    QFrame* divider = style::makeDivider(style::DividerTone::mid, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // buildTopBar creates tabStrip_, manualMatch_ and search_, so it must run before the
    // connections and the tab order below use them.
    layout->addWidget(buildTopBar());
    layout->addWidget(divider);
    // The stretch of 1 gives the content all the height the bar and the divider leave.
    layout->addWidget(content_, 1);

    connect(&state_, &AppState::resultChanged, this, [this] {
        showCounts();
        reloadContent();
    });
    connect(&state_, &AppState::selectedFilterChanged, this, [this] {
        showFilter();
        reloadContent();
    });
    // The box mirrors the state's query, so a query set anywhere else, such as by the clear
    // request, shows in it too.
    connect(&state_, &AppState::searchQueryChanged, this, [this] {
        search_->setText(QString::fromStdString(state_.searchQuery()));
        reloadContent();
    });
    connect(&state_, &AppState::currencySymbolChanged, this, &ResultsTableView::refreshAmounts);
    connect(&state_, &AppState::selectedMatchIDChanged, this, &ResultsTableView::showMatchSelection);
    connect(&state_, &AppState::selectedUnmatchedAIDsChanged, this,
            [this] { showUnmatchedSelection(SourceSide::sourceA); });
    connect(&state_, &AppState::selectedUnmatchedBIDsChanged, this,
            [this] { showUnmatchedSelection(SourceSide::sourceB); });
    connect(&state_, &AppState::searchFocusTriggerChanged, this,
            [this] { search_->field()->setFocus(Qt::ShortcutFocusReason); });

    // Selections the user makes are written back into the state; the write methods ignore changes
    // made while showingState_ is raised.
    connect(matchTable->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ResultsTableView::writeMatchSelection);
    for (const SourceSide side : {SourceSide::sourceA, SourceSide::sourceB}) {
        connect(page(side).table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                [this, side] { writeUnmatchedSelection(side); });
    }
    connect(search_, &SearchBox::textEdited, this,
            [this](const QString& text) { state_.setSearchQuery(text.toStdString()); });
    connect(search_, &SearchBox::clearRequested, this, [this] { state_.setSearchQuery({}); });
    connect(manualMatch_, &QPushButton::clicked, this, [this] { state_.setShowingManualMatchSheet(true); });

    // Keyboard order follows the screen: the tabs, the bar's controls, then the table.
    std::vector<QWidget*> order;
    for (const ResultFilterTab tab : EnumCases<ResultFilterTab>::all) {
        order.push_back(chip(tab));
    }
    order.insert(order.end(), {manualMatch_, search_->field(), search_->clearButton(), matches_.table,
                               unmatchedA_.table, unmatchedB_.table});
    // Each widget is chained to the one after it, giving a single path through all of them.
    for (std::size_t i = 1; i < order.size(); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }

    // The signals only report later changes, so the widgets are brought up to the state as it
    // stands at construction.
    search_->setText(QString::fromStdString(state_.searchQuery()));
    showFilter();
    showCounts();
    reloadContent();
}

QWidget* ResultsTableView::buildTopBar() {
    auto* bar = new QWidget(this);
    bar->setAutoFillBackground(true);
    bar->setBackgroundRole(QPalette::Window);

    tabStrip_ = new FilterTabStrip(bar);
    connect(tabStrip_, &FilterTabStrip::tabClicked, this,
            [this](ResultFilterTab tab) { state_.setSelectedFilter(tab); });

    manualMatch_ = new QPushButton(tr("Manual Match"), bar);
    style::setRole(*manualMatch_, style::ButtonRole::prominent);
    manualMatch_->setIcon(icons::icon(Symbol::link));
    manualMatch_->setToolTip(tr("Link 1 row from Unmatched A with 1..N rows from Unmatched B"));
    manualMatch_->setAccessibleName(manualMatch_->text());
    manualMatch_->setFont(style::font(style::TextStyle::callout));
    search_ = new SearchBox(bar);

    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->setSpacing(10);
    // The tabs take what the other items leave but for the flexible space,
    // which keeps 8 and the bar's spacing on either side.
    auto* flexibleSpace = new QWidget(bar);
    flexibleSpace->setMinimumWidth(8);
    flexibleSpace->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    layout->addWidget(tabStrip_);
    layout->addWidget(flexibleSpace);
    layout->addWidget(manualMatch_);
    layout->addWidget(search_);
    return bar;
}

// The table is the stack's first widget and the placeholder its second; the placeholder starts
// with the page's own empty text until showPage rewrites it.
ResultsTableView::Page ResultsTableView::buildPage(QTableView* table, EmptyText empty) {
    Page page{new QStackedWidget(content_), table, new Placeholder(empty.symbol, empty.title),
              std::move(empty)};
    page.stack->addWidget(table);
    page.stack->addWidget(page.placeholder);
    content_->addWidget(page.stack);
    return page;
}

// Shows the page's table, or its placeholder when it has no rows. While a
// search is typed, the placeholder says that nothing matches it: the list
// itself need not be empty.
void ResultsTableView::showPage(const Page& page, bool hasRows) {
    if (!hasRows) {
        const std::string& query = state_.searchQuery();
        // For example, with the query "rent", an empty list reads "No rows match "rent"." instead
        // of the page's own text.
        const EmptyText text =
            query.empty() ? page.empty
                          : EmptyText{Symbol::tray, tr("No Matching Records"),
                                      tr("No rows match \"%1\".").arg(QString::fromStdString(query))};
        page.placeholder->setSymbol(text.symbol);
        page.placeholder->setTitle(text.title);
        page.placeholder->setDescription(text.description);
    }
    // The cast gives both branches one pointer type for the conditional.
    page.stack->setCurrentWidget(hasRows ? static_cast<QWidget*>(page.table) : page.placeholder);
    content_->setCurrentWidget(page.stack);
}

FilterChip* ResultsTableView::chip(ResultFilterTab tab) const {
    return tabStrip_->chip(tab);
}

QWidget* ResultsTableView::currentContent() const {
    // Gives null when content_ has no current page.
    const auto* stack = qobject_cast<QStackedWidget*>(content_->currentWidget());
    return stack != nullptr ? stack->currentWidget() : nullptr;
}

void ResultsTableView::showFilter() {
    const ResultFilterTab selected = state_.selectedFilter();
    tabStrip_->setSelected(selected);
    // The button shows only on tabs that list one side's unmatched rows.
    manualMatch_->setVisible(tabInfo(selected).unmatchedSide.has_value());
}

void ResultsTableView::showCounts() {
    const auto& result = state_.result();
    // Counts stay zero when there is no result; each tab's count is read at the index of its enum
    // value.
    std::array<std::size_t, resultFilterTabs.size()> counts{};
    if (result) {
        counts = countTabs(*result);
    }
    for (const ResultFilterTab tab : EnumCases<ResultFilterTab>::all) {
        tabStrip_->setCount(tab, counts[static_cast<std::size_t>(tab)]);
    }
    // The unfiltered lists decide: a search that hides every row of a side leaves the button usable.
    manualMatch_->setEnabled(result && !result->unmatchedA.empty() && !result->unmatchedB.empty());
}

// Shows the chosen tab's list afresh. The lists of the other tabs are dropped:
// they point into the result and would not survive its next change.
void ResultsTableView::reloadContent() {
    // No side means the match groups tab is chosen.
    const std::optional<SourceSide> shownSide = tabInfo(state_.selectedFilter()).unmatchedSide;
    // Any selectionChanged that clearing or reloading a model emits is ignored here, so the
    // state's selection is not overwritten and can be applied again at the end.
    showingState_ = true;
    if (shownSide) {
        matchModel_->clear();
    }
    for (const SourceSide side : {SourceSide::sourceA, SourceSide::sourceB}) {
        if (side != shownSide) {
            model(side)->clear();
        }
    }
    if (shownSide) {
        model(*shownSide)->reload();
        showPage(page(*shownSide), model(*shownSide)->rowCount() > 0);
    } else {
        matchModel_->reload();
        showPage(matches_, matchModel_->rowCount() > 0);
    }
    showingState_ = false;
    // The selection is reapplied only after the flag is lowered; the show…Selection methods raise
    // it again themselves.
    if (shownSide) {
        showUnmatchedSelection(*shownSide);
    } else {
        showMatchSelection();
    }
}

// The search predicate reads amounts with the symbol, so a query may now keep
// other rows; without one only the amounts' text changes.
void ResultsTableView::refreshAmounts() {
    // With a query, the filtered lists may change, so they are rebuilt; without one the rows stay
    // the same and only the amount texts are redrawn.
    if (!state_.searchQuery().empty()) {
        reloadContent();
        return;
    }
    matchModel_->refreshAmounts();
    modelA_->refreshAmounts();
    modelB_->refreshAmounts();
}

// When the user picks a row, writeMatchSelection sets the ID, the state signals back, and this
// method returns early because the one selected row already carries that ID, avoiding a second
// select and scroll.
void ResultsTableView::showMatchSelection() {
    QItemSelectionModel* selection = matches_.table->selectionModel();
    const auto& id = state_.selectedMatchID();
    const QModelIndexList current = selection->selectedRows();
    if (id && current.size() == 1 && matchModel_->rowAt(current.front().row()) != nullptr &&
        matchModel_->rowAt(current.front().row())->id == *id) {
        return;
    }
    showingState_ = true;
    // rowOf gives no row when the selected group is not in the shown list, and the selection is
    // then cleared.
    const std::optional<int> row = id ? matchModel_->rowOf(state_.selectedMatch()) : std::nullopt;
    if (row) {
        const QModelIndex index = matchModel_->index(*row, 0);
        // setCurrentIndex also moves the current index, so keyboard moves continue from the
        // selected row.
        selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        matches_.table->scrollTo(index);
    } else {
        selection->clear();
    }
    showingState_ = false;
}

void ResultsTableView::showUnmatchedSelection(SourceSide side) {
    const auto& ids =
        side == SourceSide::sourceA ? state_.selectedUnmatchedAIDs() : state_.selectedUnmatchedBIDs();
    const RowTableModel<TransactionRecord>& shown = *model(side);
    QItemSelectionModel* selection = page(side).table->selectionModel();
    showingState_ = true;
    // IDs whose records are not in the shown list select nothing; this selection is rewritten on
    // every call, with no early return.
    const QItemSelection rows = selectionOfRows(shown, shown.rowsOf(ids));
    if (rows.isEmpty()) {
        selection->clear();
    } else {
        selection->select(rows, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    showingState_ = false;
}

void ResultsTableView::writeMatchSelection() {
    if (showingState_) {
        return;
    }
    const QModelIndexList rows = matches_.table->selectionModel()->selectedRows();
    // With single selection the first selected row is the only one; an empty selection, or a row
    // with no group, writes no ID.
    const MatchGroup* group = rows.isEmpty() ? nullptr : matchModel_->rowAt(rows.front().row());
    state_.setSelectedMatchID(group != nullptr ? std::optional<Uuid>(group->id) : std::nullopt);
}

void ResultsTableView::writeUnmatchedSelection(SourceSide side) {
    if (showingState_) {
        return;
    }
    std::unordered_set<Uuid> ids;
    // Rows whose record cannot be found are skipped, and an empty selection writes an empty set.
    for (const QModelIndex& row : page(side).table->selectionModel()->selectedRows()) {
        if (const TransactionRecord* record = model(side)->rowAt(row.row())) {
            ids.insert(record->id);
        }
    }
    if (side == SourceSide::sourceA) {
        state_.setSelectedUnmatchedAIDs(std::move(ids));
    } else {
        state_.setSelectedUnmatchedBIDs(std::move(ids));
    }
}

} // namespace tallyfold
