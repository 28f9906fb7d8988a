#pragma once

#include "Engines/CSV/ParsedCSVTable.h"
#include "Models/ReconciliationResult.h"

#include <string>

// Success messages whose numbers need formatting.
namespace tallyfold::ToastTexts {

// "Loaded 1,248 rows from payouts.csv (UTF-8)": the count grouped as the
// desktop's locale groups digits.
std::string loaded(const ParsedCSVTable& table);

// "Reconciled in 38 ms · 86% matched": the run time rounded as printf's "%.0f"
// rounds, the match rate as a whole percentage with halves away from zero;
// neither depends on the process locale.
std::string reconciled(const ReconciliationResult& result);

} // namespace tallyfold::ToastTexts
