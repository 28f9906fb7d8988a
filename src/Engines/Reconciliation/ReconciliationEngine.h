#pragma once

#include "Engines/Reconciliation/SubsetSumOutcome.h"
#include "Models/MatchingRules.h"
#include "Models/ReconciliationResult.h"
#include "Models/TransactionRecord.h"
#include "Platform/WorkPool.h"

#include <cstdint>
#include <functional>
#include <stop_token>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tallyfold {

// Links Source A rows to Source B rows in three phases: exact one-to-one
// matches, batches found by a bounded subset-sum search in both directions,
// and fuzzy candidates left for review. The engine keeps no state between
// runs; the scoring and search functions are pure and thread-safe.
class ReconciliationEngine {
  public:
    using ProgressCallback = std::function<void(double fraction, const std::string& message)>;

    static ReconciliationEngine& shared();
    // Long passes spread their pure work over the pool; the result is the
    // same whatever its number of threads.
    explicit ReconciliationEngine(WorkPool& pool = WorkPool::shared()) : pool_(pool) {}
    virtual ~ReconciliationEngine() = default;

    // Throws only Cancelled; nothing partial is returned then. The records are
    // taken by value and moved into the result's groups and unmatched lists: a
    // caller done with its records moves them in, and no row is copied.
    virtual ReconciliationResult reconcile(std::vector<TransactionRecord> sourceA,
                                           std::vector<TransactionRecord> sourceB, const MatchingRules& rules,
                                           const ProgressCallback& progress = {},
                                           std::stop_token stop = {}) const;

    // Depth-first branch and bound for 2 to maxCount candidates (id, amount)
    // whose amounts sum to target within tolerance, preferring the smallest
    // deviation and stopping at an exact sum or at the deadline.
    static SubsetSumOutcome findBoundedSubsetSum(const std::vector<std::pair<int64_t, int64_t>>& candidates,
                                                 int64_t target, int64_t tolerance, int64_t maxCount,
                                                 int64_t timeoutMs);

  private:
    WorkPool& pool_;
};

} // namespace tallyfold
