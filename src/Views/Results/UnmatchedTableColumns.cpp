#include "Views/Results/UnmatchedTableColumns.h"

#include "App/AppState.h"
#include "Views/Kit/MatchPresentation.h"
#include "Views/Kit/Style.h"

namespace tallyfold {
namespace {

QString orEmptyCell(std::string_view text) {
    return text.empty() ? presentation::emptyCell : presentation::text(text);
}

bool isAmount(int column) {
    return column == UnmatchedTableModel::gross || column == UnmatchedTableModel::fee ||
           column == UnmatchedTableModel::net;
}

} // namespace

UnmatchedTableModel::UnmatchedTableModel(const AppState& state, SourceSide side, QObject* parent)
    : QAbstractTableModel(parent), state_(state), side_(side) {}

void UnmatchedTableModel::reload() {
    beginResetModel();
    rows_ = side_ == SourceSide::sourceA ? state_.filteredUnmatchedA() : state_.filteredUnmatchedB();
    endResetModel();
}

void UnmatchedTableModel::clear() {
    if (rows_.empty()) {
        return;
    }
    beginResetModel();
    rows_.clear();
    endResetModel();
}

void UnmatchedTableModel::refreshAmounts() {
    if (!rows_.empty()) {
        emit dataChanged(index(0, gross), index(rowCount() - 1, net));
    }
}

const TransactionRecord* UnmatchedTableModel::recordAt(int row) const {
    return row >= 0 && row < rowCount() ? rows_[static_cast<std::size_t>(row)] : nullptr;
}

std::vector<int> UnmatchedTableModel::rowsOf(const std::unordered_set<Uuid>& ids) const {
    std::vector<int> rows;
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

int UnmatchedTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int UnmatchedTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columnCount_;
}

QVariant UnmatchedTableModel::display(const TransactionRecord& record, int column) const {
    const std::string& symbol = state_.currencySymbol();
    switch (column) {
    case rowNumber:
        return QStringLiteral("#%1").arg(record.rowIndex);
    case date:
        return orEmptyCell(record.dateString);
    case description:
        return orEmptyCell(record.description);
    case reference:
        return orEmptyCell(record.reference);
    case gross:
        return presentation::money(record.amountCents, symbol);
    case fee:
        return record.feeCents == 0 ? presentation::emptyCell : presentation::money(record.feeCents, symbol);
    case net:
        return presentation::money(record.netAmountCents, symbol);
    default:
        return {};
    }
}

QVariant UnmatchedTableModel::data(const QModelIndex& index, int role) const {
    const TransactionRecord* record = index.isValid() ? recordAt(index.row()) : nullptr;
    if (record == nullptr) {
        return {};
    }
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return display(*record, column);
    case Qt::ToolTipRole:
        return column == description || column == reference ? display(*record, column) : QVariant();
    case Qt::FontRole:
        if (column == rowNumber) {
            return style::font(style::TextStyle::caption);
        }
        if (column == reference) {
            return style::monospacedFont(style::TextStyle::caption);
        }
        return style::font(style::TextStyle::callout, column == net ? QFont::DemiBold : QFont::Normal);
    case Qt::ForegroundRole:
        if (column == rowNumber || column == reference || column == fee) {
            return style::color(style::Tint::secondary);
        }
        return QVariant();
    case Qt::TextAlignmentRole:
        return QVariant::fromValue((isAmount(column) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant UnmatchedTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount_) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        return QString::fromLatin1(unmatchedTableColumns[static_cast<std::size_t>(section)].title);
    }
    if (role == Qt::TextAlignmentRole && isAmount(section)) {
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    }
    return {};
}

} // namespace tallyfold
