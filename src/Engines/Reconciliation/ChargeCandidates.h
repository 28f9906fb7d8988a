#pragma once

#include "Engines/Reconciliation/ReconciliationRun.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tallyfold::reconciliation {

// The batching passes hand at most this many candidates to one search.
constexpr std::size_t maxBatchCandidates = 40;

struct BatchCandidate {
    std::size_t position;
    int64_t amount;
};

// Whether a row's amount may be part of a batch for `target`: the same sign,
// and a magnitude strictly below the target's plus the tolerance.
inline bool fitsTarget(int64_t amount, int64_t target, int64_t tolerance) {
    const bool sameSign = (amount > 0 && target > 0) || (amount < 0 && target < 0);
    // Both sides stay below 2^64, so the bound needs no saturation.
    return sameSign && magnitude(amount) < magnitude(target) + static_cast<uint64_t>(tolerance);
}

// The Source A rows that a payout may batch, indexed once when batching starts.
// Rows are grouped by day (undated rows apart) and, within a day, by sign and
// falling magnitude, so a payout finds its largest fitting charges by bisection
// and reads about 40 rows per day instead of the whole day; rows that become
// used stay in place and are jumped over.
class ChargeCandidates {
  public:
    explicit ChargeCandidates(const RunState& state);

    // The candidates of a payout with a non-zero amount, as the several-to-one
    // pass searches them: the free rows of its sign below its magnitude plus the
    // amount tolerance, on the days within the date tolerance (only undated rows
    // for an undated payout), in input order of day and then position; when
    // there are more than 40, the 40 nearest in days, larger magnitudes first,
    // that order breaking the remaining ties.
    std::vector<BatchCandidate> collect(const TransactionRecord& payout);

  private:
    struct Entry {
        uint64_t magnitude;
        int64_t amount;
        std::size_t position;
    };
    // The rows of one sign on one day by falling magnitude, then position.
    // jump[i] skips ahead over rows known to be used (see firstFree).
    struct Run {
        std::vector<Entry> entries;
        std::vector<std::size_t> jump;
    };
    struct Day {
        int64_t day;
        Run positive;
        Run negative;
    };
    struct NearDay {
        Day* day;
        uint64_t distance; // from the payout's day
    };
    struct Cursor {
        Run* run;
        int64_t day;
        std::size_t next;
    };
    struct Picked {
        BatchCandidate candidate;
        int64_t day;
    };

    static Day makeDay(int64_t day, std::vector<Entry>& rows);
    std::size_t firstFree(Run& run, std::size_t from) const;

    const RunState& state_;
    std::vector<Day> days_; // dated days, ascending
    Day undated_{0, {}, {}};
    // Reused by every collection.
    std::vector<NearDay> daysInWindow_;
    std::vector<Cursor> cursors_;
    std::vector<Picked> picked_;
};

} // namespace tallyfold::reconciliation
