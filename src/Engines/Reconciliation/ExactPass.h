#pragma once

#include "Engines/Reconciliation/ReconciliationRun.h"

namespace tallyfold::reconciliation {

// One-to-one matches by amount within the date tolerance, best score first.
void runExactPass(RunState& state);

} // namespace tallyfold::reconciliation
