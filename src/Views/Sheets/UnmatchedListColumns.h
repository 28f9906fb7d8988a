#pragma once

#include "Models/SourceSide.h"
#include "Models/TransactionRecord.h"
#include "Views/Results/RowColumn.h"

#include <span>

namespace tallyfold {

// The one column of a manual-match list of the side's unmatched rows: the
// description over the date and row number, the amount at the far end.
// Source A is listed net of fees, Source B at its gross amount.
std::span<const RowColumn<TransactionRecord>> unmatchedListColumns(SourceSide side);

} // namespace tallyfold
