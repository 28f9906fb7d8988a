#pragma once

#include "FuzzInput.h"
#include "Models/MatchingRules.h"
#include "Models/ReconciliationResult.h"
#include "Models/TransactionRecord.h"

#include <cstdint>
#include <vector>

namespace tallyfold::fuzzing {

// Records as the engine gets them, with amounts, fees and days from small
// ranges so that equal amounts, sums and nearby days are common. Amounts stay
// within a trillion cents, far inside the data model's limits.
std::vector<TransactionRecord> fuzzedRecords(FuzzInput& input, SourceSide side, std::size_t maxCount);

// Rules as a template may carry them: unclamped, some fields out of range.
// The batch deadline is the engine's shortest, so that a run stays short.
MatchingRules fuzzedRules(FuzzInput& input);

// A result of any shape an export may be handed: groups of every kind and
// status, hostile texts everywhere (some longer than a cell holds), odd
// confidences and run figures.
ReconciliationResult fuzzedResult(FuzzInput& input);

} // namespace tallyfold::fuzzing
