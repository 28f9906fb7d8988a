#pragma once

#include "Models/ResultFilterTab.h"
#include "Models/SourceSide.h"
#include "Views/Kit/Symbol.h"

#include <QWidget>

class QPushButton;
class QStackedWidget;
class QTableView;

namespace tallyfold {

class AppState;
class FilterChip;
class FilterTabStrip;
class Placeholder;
class SearchBox;
struct MatchGroup;
struct TransactionRecord;
template <class Row> class RowTableModel;

// The results pane: the filter tabs with their counts, the Manual Match
// button and the search box over the table of the chosen tab (the match
// groups, or one side's unmatched rows), or a placeholder when it is empty.
// It filters nothing itself: it shows the state's filtered lists and writes
// only the filter, search, selection and sheet fields.
class ResultsTableView : public QWidget {
    Q_OBJECT
  public:
    explicit ResultsTableView(AppState& state, QWidget* parent = nullptr);

    FilterChip* chip(ResultFilterTab tab) const;
    FilterTabStrip* tabStrip() const { return tabStrip_; }
    QPushButton* manualMatchButton() const { return manualMatch_; }
    SearchBox* searchBox() const { return search_; }
    QTableView* matchTable() const { return matches_.table; }
    QTableView* unmatchedTable(SourceSide side) const { return page(side).table; }
    // The table or placeholder now on screen.
    QWidget* currentContent() const;

  private:
    // What a placeholder says.
    struct EmptyText {
        Symbol symbol;
        QString title;
        QString description;
    };
    struct Page {
        QStackedWidget* stack = nullptr;
        QTableView* table = nullptr;
        Placeholder* placeholder = nullptr;
        EmptyText empty; // for a list that has no rows at all
    };

    QWidget* buildTopBar();
    Page buildPage(QTableView* table, EmptyText empty);
    void showPage(const Page& page, bool hasRows);
    const Page& page(SourceSide side) const {
        return side == SourceSide::sourceA ? unmatchedA_ : unmatchedB_;
    }
    RowTableModel<TransactionRecord>* model(SourceSide side) const {
        return side == SourceSide::sourceA ? modelA_ : modelB_;
    }

    void showFilter();
    void showCounts();
    void reloadContent();
    void refreshAmounts();
    void showMatchSelection();
    void showUnmatchedSelection(SourceSide side);
    void writeMatchSelection();
    void writeUnmatchedSelection(SourceSide side);

    AppState& state_;
    FilterTabStrip* tabStrip_ = nullptr;
    QPushButton* manualMatch_ = nullptr;
    SearchBox* search_ = nullptr;
    QStackedWidget* content_ = nullptr;
    RowTableModel<MatchGroup>* matchModel_ = nullptr;
    RowTableModel<TransactionRecord>* modelA_ = nullptr;
    RowTableModel<TransactionRecord>* modelB_ = nullptr;
    Page matches_;
    Page unmatchedA_;
    Page unmatchedB_;
    bool showingState_ = false; // the selections are being set from the state, not by the user
};

} // namespace tallyfold
