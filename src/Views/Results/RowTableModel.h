#pragma once

#include "Models/MatchGroup.h"
#include "Models/TransactionRecord.h"
#include "Models/Uuid.h"
#include "Views/Results/RowColumn.h"

#include <QAbstractTableModel>
#include <functional>
#include <optional>
#include <span>
#include <unordered_set>
#include <vector>

namespace tallyfold {

class AppState;

// Rows that live in the state's result, shown through a static table of
// columns. The model holds a pointer per row, taken afresh when it is told to
// reload, and formats each cell when the view asks for it, so a million rows
// stay cheap. The match table shows MatchGroup rows; the unmatched tables and
// the manual-match sheet's lists show TransactionRecord rows.
template <class Row> class RowTableModel : public QAbstractTableModel {
  public:
    using Rows = std::vector<const Row*>;
    // Where the rows come from, for example one of the state's filtered lists.
    using Source = std::function<Rows(const AppState&)>;

    RowTableModel(const AppState& state, std::span<const RowColumn<Row>> columns, Source source,
                  QObject* parent = nullptr);

    // Takes the rows afresh from the source.
    void reload();
    // Shows no rows.
    void clear();
    // Redraws the amounts after a change of currency symbol.
    void refreshAmounts();

    std::span<const RowColumn<Row>> columns() const { return columns_; }
    const Row* rowAt(int row) const;
    // Where the list holds `row`, a row of the state's result, if it does.
    std::optional<int> rowOf(const Row* row) const;
    // The rows whose ids are in `ids`, in ascending order.
    std::vector<int> rowsOf(const std::unordered_set<Uuid>& ids) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    const AppState& state_;
    std::span<const RowColumn<Row>> columns_;
    Source source_;
    Rows rows_;
};

extern template class RowTableModel<MatchGroup>;
extern template class RowTableModel<TransactionRecord>;

} // namespace tallyfold
