#pragma once

#include "Engines/Reconciliation/SubsetSumOutcome.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace tallyfold::reconciliation {

// Tells whether the search has run out of time; asked every 64 nodes.
using DeadlineCheck = std::function<bool()>;

// ReconciliationEngine::findBoundedSubsetSum with the deadline given as a
// check, so a test can end the search at an exact node.
SubsetSumOutcome findBoundedSubsetSum(const std::vector<std::pair<int64_t, int64_t>>& candidates,
                                      int64_t target, int64_t tolerance, int64_t maxCount,
                                      const DeadlineCheck& pastDeadline);

} // namespace tallyfold::reconciliation
