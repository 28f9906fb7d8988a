#pragma once

#include "Models/TransactionRecord.h"

#include <string>
#include <string_view>
#include <vector>

// Texts that the workbook and the CSV report both write, with their own
// separators.
namespace tallyfold::export_detail {

// "#4, #9": each row's line number after "#", joined with `separator`.
void appendRowList(std::string& out, const std::vector<TransactionRecord>& rows, std::string_view separator);

void appendJoined(std::string& out, const std::vector<std::string>& parts, std::string_view separator);

} // namespace tallyfold::export_detail
