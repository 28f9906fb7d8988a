#pragma once

#include "Engines/Reconciliation/ReconciliationRun.h"

namespace tallyfold::reconciliation {

// Near matches left for review, best confidence first.
void runFuzzyReviewPass(RunState& state);

} // namespace tallyfold::reconciliation
