#pragma once

#include "Engines/Reconciliation/ReconciliationRun.h"

namespace tallyfold::reconciliation {

// Several charges to one payout, then one charge to several payouts, by bounded subset-sum search.
void runBatchingPasses(RunState& state);

} // namespace tallyfold::reconciliation
