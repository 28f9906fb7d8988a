#pragma once

#include "Models/MatchGroup.h"
#include "Views/Results/TableColumns.h"

#include <QAbstractTableModel>
#include <array>
#include <optional>
#include <vector>

namespace tallyfold {

class AppState;

inline constexpr std::array<TableColumn, 7> matchTableColumns{{
    {"Kind", 54, 62, 72},
    {"Date", 86, 94, 110},
    {"Description", 180, 260, 0},
    {"Source A (Net)", 92, 108, 130},
    {"Source B", 92, 108, 130},
    {"Variance", 72, 86, 105},
    {"Status", 84, 96, 115},
}};

// The groups of the results table: the state's filtered list, read when the
// table is told to reload. Every cell is formatted when the view asks for it.
class MatchTableModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    enum Column { kind, date, description, sourceANet, sourceB, variance, status, columnCount_ };
    enum Role {
        reasonsRole = Qt::UserRole, // the reasons joined by " · ", empty without reasons
        tintRole,                   // the style::Tint of the kind icon or the status pill
        symbolRole,                 // the kind's symbol name
    };

    explicit MatchTableModel(const AppState& state, QObject* parent = nullptr);

    // Takes the state's filtered list afresh, or shows nothing.
    void reload();
    void clear();
    // Redraws the amounts after a change of currency symbol.
    void refreshAmounts();

    const MatchGroup* groupAt(int row) const;
    // The row showing this group of the state's result, if the list holds it.
    std::optional<int> rowOf(const MatchGroup* group) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    QVariant display(const MatchGroup& group, int column) const;

    const AppState& state_;
    std::vector<const MatchGroup*> rows_;
};

} // namespace tallyfold
