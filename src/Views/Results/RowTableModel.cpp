/*
 * Serves rows of the state's result to Qt views. reload asks the source for a fresh vector of row
 * pointers inside a model reset, and data formats each cell on request by calling the column's
 * functions with the state's currency symbol. refreshAmounts re-emits dataChanged over the amount
 * columns only, so a change of symbol redraws those cells without a reset. rowOf and rowsOf map
 * rows back to positions, by address or by id, which lets a caller restore a selection after a
 * reload. The templates are built here for MatchGroup and TransactionRecord only.
 */
#include "Views/Results/RowTableModel.h"

#include "App/AppState.h"
#include "Views/Kit/Colours.h"
#include "Views/Kit/MatchPresentation.h"

#include <QCoreApplication>
#include <algorithm>

namespace tallyfold {

template <class Row>
RowTableModel<Row>::RowTableModel(const AppState& state, std::span<const RowColumn<Row>> columns,
                                  Source source, QObject* parent)
    : QAbstractTableModel(parent), state_(state), columns_(columns), source_(std::move(source)) {}

// A full reset, not row insertions: the source hands back a whole new vector, and the views lose
// their selection on reset, so callers that need it must restore it.
template <class Row> void RowTableModel<Row>::reload() {
    beginResetModel();
    rows_ = source_(state_);
    endResetModel();
}

template <class Row> void RowTableModel<Row>::clear() {
    // An empty model skips the reset entirely, so no modelReset reaches listeners and the views
    // keep their state.
    if (rows_.empty()) {
        return;
    }
    beginResetModel();
    rows_.clear();
    endResetModel();
}

// One signal from the first amount column to the last: the amounts stand side
// by side, and a column between them would only be drawn again.
template <class Row> void RowTableModel<Row>::refreshAmounts() {
    // first stays -1 when no column shows an amount, and then nothing is emitted. For the
    // unmatched columns, Gross, Fee and Net sit at 4, 5 and 6, so the signal covers columns 4 to 6
    // of every row.
    int first = -1;
    int last = -1;
    for (int column = 0; column < columnCount(); ++column) {
        if (columns_[static_cast<std::size_t>(column)].showsAmount) {
            first = first < 0 ? column : first;
            last = column;
        }
    }
    // index(rowCount() - 1, last) would be invalid on an empty model, hence the check on rows_.
    if (!rows_.empty() && first >= 0) {
        emit dataChanged(index(0, first), index(rowCount() - 1, last));
    }
}

template <class Row> const Row* RowTableModel<Row>::rowAt(int row) const {
    // Any out-of-range row, negative included, gives nullptr rather than failing, and data relies
    // on that.
    return row >= 0 && row < rowCount() ? rows_[static_cast<std::size_t>(row)] : nullptr;
}

template <class Row> std::optional<int> RowTableModel<Row>::rowOf(const Row* row) const {
    // Comparing addresses reads none of the rows: a million of them would take a while.
    const auto found = std::find(rows_.begin(), rows_.end(), row);
    // The search is linear in the row count, and a null argument never matches.
    return row == nullptr || found == rows_.end()
               ? std::nullopt
               : std::optional<int>(static_cast<int>(found - rows_.begin()));
}

// One pass over the rows with a hash lookup each, so the positions come out ascending; an id held
// by several rows yields each of those rows.
template <class Row> std::vector<int> RowTableModel<Row>::rowsOf(const std::unordered_set<Uuid>& ids) const {
    std::vector<int> rows;
    // An empty set returns at once, without walking a possibly huge row list.
    if (ids.empty()) {
        return rows;
    }
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        if (ids.contains(rows_[row]->id)) {
            rows.push_back(static_cast<int>(row));
        }
    }
    return rows;
}

template <class Row> int RowTableModel<Row>::rowCount(const QModelIndex& parent) const {
    // A flat table: any valid parent has no children.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

template <class Row> int RowTableModel<Row>::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

template <class Row> QVariant RowTableModel<Row>::data(const QModelIndex& index, int role) const {
    // An invalid index or a row out of range gives an empty variant for every role.
    const Row* row = index.isValid() ? rowAt(index.row()) : nullptr;
    if (row == nullptr) {
        return {};
    }
    const RowColumn<Row>& column = columns_[static_cast<std::size_t>(index.column())];
    // The symbol is read on each call, so after refreshAmounts the view fetches the amounts with
    // the new symbol.
    const std::string& symbol = state_.currencySymbol();
    switch (role) {
    case Qt::DisplayRole:
        return column.text(*row, symbol);
    case Qt::AccessibleTextRole:
        // A list row is read with the amount at its end.
        if (column.trailingText != nullptr) {
            return column.text(*row, symbol) + QLatin1Char(' ') + column.trailingText(*row, symbol);
        }
        return column.text(*row, symbol);
    case Qt::ToolTipRole:
        return column.hasToolTip ? column.text(*row, symbol) : QVariant();
    case Qt::FontRole:
        return column.font != nullptr ? column.font(*row) : QVariant();
    case Qt::ForegroundRole:
        return column.foreground != nullptr ? style::color(column.foreground(*row)) : QVariant();
    case Qt::TextAlignmentRole:
        // An alignment of zero means the column sets none; otherwise vertical centring is added,
        // so AlignRight becomes AlignRight | AlignVCenter.
        return column.alignment ? QVariant::fromValue(column.alignment | Qt::AlignVCenter) : QVariant();
    case secondaryTextRole:
        return column.secondaryText != nullptr ? column.secondaryText(*row) : QVariant();
    case tintRole:
        // The tint travels as its integer value.
        return column.tint != nullptr ? static_cast<int>(column.tint(*row)) : QVariant();
    case symbolRole:
        return column.symbol != nullptr ? QVariant::fromValue(column.symbol(*row)) : QVariant();
    case trailingTextRole:
        return column.trailingText != nullptr ? column.trailingText(*row, symbol) : QVariant();
    default:
        return {};
    }
}

template <class Row>
QVariant RowTableModel<Row>::headerData(int section, Qt::Orientation orientation, int role) const {
    // Vertical headers and sections outside the columns get an empty variant.
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) {
        return {};
    }
    const RowColumn<Row>& column = columns_[static_cast<std::size_t>(section)];
    if (role == Qt::DisplayRole) {
        // Titles are marked with QT_TRANSLATE_NOOP in the same "TableColumns" context, so they are
        // translated here, when the header is drawn.
        return QCoreApplication::translate("TableColumns", column.title);
    }
    // A trailing column's title lines up with its figures; the others keep the header's centring.
    if (role == Qt::TextAlignmentRole && (column.alignment & Qt::AlignRight)) {
        return QVariant::fromValue(column.alignment | Qt::AlignVCenter);
    }
    return {};
}

// These match the extern declarations in the header; a model of any other Row type would fail to
// link.
template class RowTableModel<MatchGroup>;
template class RowTableModel<TransactionRecord>;

} // namespace tallyfold
