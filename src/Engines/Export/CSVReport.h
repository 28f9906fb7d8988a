#pragma once

#include "Models/ReconciliationResult.h"
#include "Platform/WorkPool.h"

#include <string>

namespace tallyfold::export_detail {

// The CSV report: UTF-8 with a byte-order mark, CRLF line ends, one line per
// group, then per unmatched Source A record, then per unmatched Source B record.
// Many groups are written on `pool`.
std::string buildCSVReport(const ReconciliationResult& result, WorkPool& pool = WorkPool::shared());

} // namespace tallyfold::export_detail
