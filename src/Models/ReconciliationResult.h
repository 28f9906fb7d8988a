#pragma once

#include "Models/CowList.h"
#include "Models/MatchGroup.h"
#include "Models/TransactionRecord.h"

#include <cstdint>
#include <vector>

namespace tallyfold {

// The outcome of one run. Groups keep the engine's order: exact, several-to-one
// batches, one-to-several batches, fuzzy candidates by confidence; manual links
// are put first. The lists share their storage between copies, so undo
// snapshots of a large result cost little.
struct ReconciliationResult {
    CowList<MatchGroup> matches;
    CowList<TransactionRecord> unmatchedA;
    CowList<TransactionRecord> unmatchedB;
    double durationMs = 0;
    int64_t subsetSumTimeouts = 0;
    int64_t sourceARowCount = 0;
    int64_t sourceBRowCount = 0;

    // Derived values, each one pass over the groups, computed on every read.
    // The lists point into `matches` and are valid while it is unchanged.
    std::vector<const MatchGroup*> exactMatches() const; // exact 1:1 and manual
    std::vector<const MatchGroup*> batchedMatches() const;
    std::vector<const MatchGroup*> fuzzyMatches() const;
    int64_t matchedRowCountA() const;
    int64_t matchedRowCountB() const;
    int64_t pendingFuzzyCount() const;
    int64_t totalRowCount() const; // at least 1
    double matchRate() const;
    int64_t totalSourceANetCents() const;
    int64_t totalSourceBCents() const;
    int64_t netVarianceCents() const;

    friend bool operator==(const ReconciliationResult&, const ReconciliationResult&) = default;
};

} // namespace tallyfold
