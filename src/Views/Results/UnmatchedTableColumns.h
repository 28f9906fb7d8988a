#pragma once

#include "Models/TransactionRecord.h"
#include "Views/Results/RowColumn.h"

#include <array>

namespace tallyfold {

// The unmatched tables' columns by position.
namespace UnmatchedColumn {
enum Index : int { rowNumber, date, description, reference, gross, fee, net, count };
}

// The columns of the tables of one side's unmatched rows, in the order of UnmatchedColumn.
extern const std::array<RowColumn<TransactionRecord>, UnmatchedColumn::count> unmatchedTableColumns;

} // namespace tallyfold
