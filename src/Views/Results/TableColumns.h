#pragma once

#include <vector>

class QTableView;

namespace tallyfold {

// The widths of one column of a results table. A column without a maximum
// takes the room the others leave.
struct ColumnWidths {
    int minWidth;
    int idealWidth;
    int maxWidth; // 0: no maximum
};

// Gives `table` the columns' widths and fits them to its width, keeps each
// column within its bounds when the user drags a divider, and sets what the
// results tables share: rows of
// one fixed height in alternating colours, no sorting, no grid, no row headers.
void applyTableColumns(QTableView& table, std::vector<ColumnWidths> columns, int rowHeight);

} // namespace tallyfold
