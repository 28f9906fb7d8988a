#include "Views/Results/RowTableModel.h"

#include "App/AppState.h"
#include "Views/Kit/MatchPresentation.h"
#include "Views/Kit/Style.h"

#include <algorithm>

namespace tallyfold {
namespace {

QString joinedReasons(const MatchGroup& group) {
    QString joined;
    for (const std::string& reason : group.reasons) {
        if (!joined.isEmpty()) {
            joined += QStringLiteral(" \u00B7 ");
        }
        joined += QString::fromStdString(reason);
    }
    return joined;
}

} // namespace

MatchTableModel::MatchTableModel(const AppState& state, QObject* parent)
    : QAbstractTableModel(parent), state_(state) {}

void MatchTableModel::reload() {
    beginResetModel();
    rows_ = state_.filteredMatches();
    endResetModel();
}

void MatchTableModel::clear() {
    if (rows_.empty()) {
        return;
    }
    beginResetModel();
    rows_.clear();
    endResetModel();
}

void MatchTableModel::refreshAmounts() {
    if (!rows_.empty()) {
        emit dataChanged(index(0, sourceANet), index(rowCount() - 1, variance));
    }
}

const MatchGroup* MatchTableModel::groupAt(int row) const {
    return row >= 0 && row < rowCount() ? rows_[static_cast<std::size_t>(row)] : nullptr;
}

std::optional<int> MatchTableModel::rowOf(const MatchGroup* group) const {
    // Comparing addresses reads none of the groups: a million of them would take a while.
    const auto found = std::find(rows_.begin(), rows_.end(), group);
    return group == nullptr || found == rows_.end()
               ? std::nullopt
               : std::optional<int>(static_cast<int>(found - rows_.begin()));
}

int MatchTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int MatchTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columnCount_;
}

QVariant MatchTableModel::display(const MatchGroup& group, int column) const {
    const std::string& symbol = state_.currencySymbol();
    switch (column) {
    case kind:
        return QString::fromStdString(group.ratioBadge());
    case date:
        return QString::fromStdString(group.primaryDateString());
    case description:
        return QString::fromStdString(group.summaryDescription());
    case sourceANet:
        return presentation::money(group.totalANetCents, symbol);
    case sourceB:
        return presentation::money(group.totalBCents, symbol);
    case variance:
        return group.varianceCents == 0 ? presentation::emptyCell
                                        : presentation::money(group.varianceCents, symbol, true);
    case status:
        return presentation::statusPillText(group);
    default:
        return {};
    }
}

QVariant MatchTableModel::data(const QModelIndex& index, int role) const {
    const MatchGroup* group = index.isValid() ? groupAt(index.row()) : nullptr;
    if (group == nullptr) {
        return {};
    }
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return display(*group, column);
    case Qt::ToolTipRole:
        return column == description ? display(*group, column) : QVariant();
    case reasonsRole:
        return column == description ? joinedReasons(*group) : QVariant();
    case tintRole:
        if (column == kind) {
            return static_cast<int>(presentation::kindTint(group->kind));
        }
        return column == status ? static_cast<int>(presentation::statusTint(group->status)) : QVariant();
    case symbolRole:
        return column == kind ? presentation::text(symbolName(group->kind)) : QVariant();
    case Qt::FontRole:
        if (column == variance && group->varianceCents != 0) {
            return style::font(style::TextStyle::callout, QFont::DemiBold);
        }
        return column == kind ? style::font(style::TextStyle::caption, QFont::DemiBold)
                              : style::font(style::TextStyle::callout);
    case Qt::ForegroundRole:
        if (column == variance) {
            return style::color(group->varianceCents == 0 ? style::Tint::secondary : style::Tint::orange);
        }
        return QVariant();
    case Qt::TextAlignmentRole:
        if (column == sourceANet || column == sourceB || column == variance) {
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        }
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant MatchTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount_) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        return QString::fromLatin1(matchTableColumns[static_cast<std::size_t>(section)].title);
    }
    if (role == Qt::TextAlignmentRole &&
        (section == sourceANet || section == sourceB || section == variance)) {
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    }
    return {};
}

} // namespace tallyfold
