#include "Views/Sheets/UnmatchedListColumns.h"

#include "App/AppState.h"
#include "Views/Kit/MatchPresentation.h"

namespace tallyfold {

UnmatchedListModel::UnmatchedListModel(const AppState& state, SourceSide side, QObject* parent)
    : QAbstractListModel(parent), state_(state), side_(side) {
    // The result is read on demand, so a new one only needs the views told.
    connect(&state_, &AppState::resultChanged, this, [this] {
        beginResetModel();
        endResetModel();
    });
    connect(&state_, &AppState::currencySymbolChanged, this, [this] {
        if (rowCount() > 0) {
            emit dataChanged(index(0), index(rowCount() - 1), {amountRole});
        }
    });
}

const TransactionRecord* UnmatchedListModel::recordAt(int row) const {
    const auto& result = state_.result();
    if (!result || row < 0 || row >= rowCount()) {
        return nullptr;
    }
    return &(side_ == SourceSide::sourceA ? result->unmatchedA
                                          : result->unmatchedB)[static_cast<std::size_t>(row)];
}

int UnmatchedListModel::rowCount(const QModelIndex& parent) const {
    const auto& result = state_.result();
    if (parent.isValid() || !result) {
        return 0;
    }
    return static_cast<int>(side_ == SourceSide::sourceA ? result->unmatchedA.size()
                                                         : result->unmatchedB.size());
}

QVariant UnmatchedListModel::data(const QModelIndex& index, int role) const {
    const TransactionRecord* record = index.isValid() ? recordAt(index.row()) : nullptr;
    if (record == nullptr) {
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
        return record->description.empty() ? QStringLiteral("Row #%1").arg(record->rowIndex)
                                           : presentation::text(record->description);
    case detailRole:
        return QStringLiteral("%1 \u00B7 #%2")
            .arg(presentation::text(record->dateString))
            .arg(record->rowIndex);
    case amountRole:
        return presentation::money(side_ == SourceSide::sourceA ? record->netAmountCents
                                                                : record->amountCents,
                                   state_.currencySymbol());
    case Qt::AccessibleTextRole:
        return data(index, Qt::DisplayRole).toString() + QLatin1Char(' ') +
               data(index, amountRole).toString();
    default:
        return {};
    }
}

} // namespace tallyfold
