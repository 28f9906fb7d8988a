#pragma once

#include "Engines/CSV/ParsedCSVTable.h"
#include "Models/ColumnMapping.h"
#include "Models/SourceSide.h"
#include "Models/TransactionRecord.h"
#include "Platform/WorkPool.h"

#include <cstddef>
#include <stop_token>
#include <vector>

namespace tallyfold::extraction {

// The records of the rows from `begin` to `end` (exclusive), in row order: the
// plain loop, and the reference the sliced extraction must agree with.
std::vector<TransactionRecord> extractRows(const ParsedCSVTable& table, SourceSide side,
                                           const ColumnMapping& mapping, std::size_t begin, std::size_t end,
                                           const std::stop_token& stop);

// The records of every row. A long table is cut into slices of rows that are
// extracted on the pool's threads and joined in row order.
std::vector<TransactionRecord> extractInSlices(const ParsedCSVTable& table, SourceSide side,
                                               const ColumnMapping& mapping, const std::stop_token& stop,
                                               WorkPool& pool);

} // namespace tallyfold::extraction
