#pragma once

#include <cstdint>
#include <string>

namespace tallyfold::bench {

// What to generate: `rows` processor charges spread over `days` calendar days
// from 2025-01-01, every choice drawn from one generator seeded with `seed`.
struct ExportPairSettings {
    int64_t rows = 1000;
    uint64_t seed = 1;
    int64_t days = 365;
};

// A card processor's charge export and the bank statement whose payouts settle
// those charges, as file bytes, with counts of what went into them.
struct ExportPair {
    std::string processorCSV;
    std::string bankCSV;
    int64_t processorRows = 0;
    int64_t bankRows = 0;
    int64_t singlePayouts = 0;    // one charge's net, paid 0 to 2 days later
    int64_t batchPayouts = 0;     // the nets of 2 to 6 charges of the payout's day
    int64_t batchedCharges = 0;   // charges settled by batch payouts
    int64_t differingPayouts = 0; // single or batch payouts a few cents off their charges
    int64_t bankDebits = 0;       // unrelated outgoing payments
    int64_t unpaidCharges = 0;    // charges no payout settles
};

// Deterministic for given settings. The payouts are shaped so that a
// reconciliation with the workbench's initial rules finds them as they were
// made, also at a million rows: singles within the 3-day date tolerance and
// with the charge id as reference; batch payouts on their charges' own day,
// listed first and largest charges first; amount ranges and residues that keep
// one kind of row from standing in for another (see ExportPairGenerator.cpp).
ExportPair generateExportPair(const ExportPairSettings& settings);

} // namespace tallyfold::bench
