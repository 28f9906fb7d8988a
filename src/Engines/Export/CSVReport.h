#pragma once

#include "Models/ReconciliationResult.h"

#include <string>

namespace tallyfold::export_detail {

// The CSV report: UTF-8 with a byte-order mark, CRLF line ends, one line per
// group, then per unmatched Source A record, then per unmatched Source B record.
std::string buildCSVReport(const ReconciliationResult& result);

} // namespace tallyfold::export_detail
