#pragma once

#include "Engines/CSV/CSVRows.h"

#include <string_view>

// Whether the table's amounts look European (decimal comma) and its dates day-first.
namespace tallyfold::csv {

bool detectEuropeanDecimalHint(const CSVRows& rows, std::string_view delimiter);
bool detectDayFirstDateHint(const CSVRows& rows, std::string_view delimiter);

} // namespace tallyfold::csv
