#pragma once

#include "Models/MatchKind.h"
#include "Models/MatchStatus.h"
#include "Models/TransactionRecord.h"
#include "Models/Uuid.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tallyfold {

// One link between Source A rows and Source B rows. Only kind and status
// change after construction.
struct MatchGroup {
    Uuid id;
    MatchKind kind = MatchKind::exactOneToOne;
    MatchStatus status = MatchStatus::matched;
    std::vector<TransactionRecord> sourceARows;
    std::vector<TransactionRecord> sourceBRows;
    int64_t totalAGrossCents = 0;
    int64_t totalANetCents = 0;
    int64_t totalBCents = 0;
    int64_t totalFeesCents = 0; // sum of the A rows' fee magnitudes
    int64_t varianceCents = 0;  // A net (or gross) minus B
    double confidence = 0;
    std::vector<std::string> reasons;
    int64_t dateSpreadDays = 0;

    // Derives the totals, the variance (against A net when useNetForVariance,
    // else A gross) and the date spread. B rows' fees play no part.
    MatchGroup(Uuid id, MatchKind kind, MatchStatus status, std::vector<TransactionRecord> sourceARows,
               std::vector<TransactionRecord> sourceBRows, bool useNetForVariance, double confidence,
               std::vector<std::string> reasons);

    std::string ratioBadge() const;         // "3:1"
    std::string primaryDateString() const;  // first A row's date text, else first B row's, else "—"
    std::string summaryDescription() const; // one line for tables and exports

    friend bool operator==(const MatchGroup&, const MatchGroup&) = default;
};

} // namespace tallyfold
