#pragma once

#include "Models/SourceSide.h"
#include "Models/TransactionRecord.h"

#include <QAbstractListModel>

namespace tallyfold {

class AppState;

// Every unmatched row of one side of the current result, whatever the results
// table's search, for the manual-match sheet. Rows are read from the result
// when the view asks for them.
class UnmatchedListModel : public QAbstractListModel {
    Q_OBJECT
  public:
    enum Role {
        detailRole = Qt::UserRole, // "2024-03-05 · #14"
        amountRole,                // Source A's net, Source B's gross amount
    };

    UnmatchedListModel(const AppState& state, SourceSide side, QObject* parent = nullptr);

    const TransactionRecord* recordAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

  private:
    const AppState& state_;
    SourceSide side_;
};

} // namespace tallyfold
