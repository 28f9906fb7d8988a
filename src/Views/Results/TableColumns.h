#pragma once

#include <QString>
#include <span>

class QTableView;

namespace tallyfold {

// One column of a results table: its title and its widths. A column without a
// maximum takes the room the others leave.
struct TableColumn {
    const char* title;
    int minWidth;
    int idealWidth;
    int maxWidth; // 0: no maximum
};

// Gives `table` the columns' widths and fits them to its width, keeps each
// column within its bounds when the user drags a divider, and sets what the
// results tables share: rows of
// one fixed height in alternating colours, no sorting, no grid, no row headers.
void applyTableColumns(QTableView& table, std::span<const TableColumn> columns, int rowHeight);

} // namespace tallyfold
