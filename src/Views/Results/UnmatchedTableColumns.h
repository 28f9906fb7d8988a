#pragma once

#include "Models/SourceSide.h"
#include "Models/TransactionRecord.h"
#include "Views/Results/TableColumns.h"

#include <QAbstractTableModel>
#include <array>
#include <unordered_set>
#include <vector>

namespace tallyfold {

class AppState;

inline constexpr std::array<TableColumn, 7> unmatchedTableColumns{{
    {"Row", 48, 56, 68},
    {"Date", 88, 98, 112},
    {"Description", 180, 260, 0},
    {"Reference", 90, 120, 160},
    {"Gross", 90, 104, 126},
    {"Fee", 70, 82, 100},
    {"Net", 90, 104, 126},
}};

// One side's unmatched rows as the results table shows them: the state's
// filtered list for that side, each cell formatted when the view asks for it.
class UnmatchedTableModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    enum Column { rowNumber, date, description, reference, gross, fee, net, columnCount_ };

    UnmatchedTableModel(const AppState& state, SourceSide side, QObject* parent = nullptr);

    void reload();
    void clear();
    void refreshAmounts();

    const TransactionRecord* recordAt(int row) const;
    // The rows whose records' ids are in `ids`, in ascending order.
    std::vector<int> rowsOf(const std::unordered_set<Uuid>& ids) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    QVariant display(const TransactionRecord& record, int column) const;

    const AppState& state_;
    SourceSide side_;
    std::vector<const TransactionRecord*> rows_;
};

} // namespace tallyfold
