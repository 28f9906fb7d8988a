/*
 * Derives counts, filtered views and money totals from a result on every call, keeping no cached
 * state. The group filters collect pointers into `matches` in list order. The row counts skip
 * rejected groups. The totals add each group's sums and each unmatched row's amount with
 * saturating arithmetic, so an extreme ledger stops at the int64 limits instead of overflowing.
 */
#include "Models/ReconciliationResult.h"

#include "Models/SaturatingMath.h"

#include <algorithm>

namespace tallyfold {
namespace {

// Keeps the list's order, so each filtered view preserves the engine's group order.
template <class Predicate>
std::vector<const MatchGroup*> groupsWhere(const CowList<MatchGroup>& groups, Predicate keep) {
    std::vector<const MatchGroup*> out;
    for (const MatchGroup& group : groups) {
        if (keep(group)) {
            out.push_back(&group);
        }
    }
    return out;
}

} // namespace

std::vector<const MatchGroup*> ReconciliationResult::exactMatches() const {
    return groupsWhere(matches, [](const MatchGroup& g) {
        return g.kind == MatchKind::exactOneToOne || g.kind == MatchKind::manual;
    });
}

std::vector<const MatchGroup*> ReconciliationResult::batchedMatches() const {
    return groupsWhere(matches, [](const MatchGroup& g) { return g.kind == MatchKind::batchedOneToN; });
}

std::vector<const MatchGroup*> ReconciliationResult::fuzzyMatches() const {
    return groupsWhere(matches, [](const MatchGroup& g) { return g.kind == MatchKind::fuzzyCandidate; });
}

// Only rejected groups are left out, so fuzzy candidates still pending review count as matched
// rows.
int64_t ReconciliationResult::matchedRowCountA() const {
    int64_t count = 0;
    for (const MatchGroup& group : matches) {
        if (group.status != MatchStatus::rejected) {
            count += static_cast<int64_t>(group.sourceARows.size());
        }
    }
    return count;
}

int64_t ReconciliationResult::matchedRowCountB() const {
    int64_t count = 0;
    for (const MatchGroup& group : matches) {
        if (group.status != MatchStatus::rejected) {
            count += static_cast<int64_t>(group.sourceBRows.size());
        }
    }
    return count;
}

// A fuzzy candidate counts only while its status is pendingReview; accepted or rejected candidates
// drop out.
int64_t ReconciliationResult::pendingFuzzyCount() const {
    return std::count_if(matches.begin(), matches.end(), [](const MatchGroup& g) {
        return g.kind == MatchKind::fuzzyCandidate && g.status == MatchStatus::pendingReview;
    });
}

// The floor of 1 keeps matchRate from dividing by zero when both sources are empty, which makes
// the rate 0.
int64_t ReconciliationResult::totalRowCount() const {
    return std::max<int64_t>(addSaturating(sourceARowCount, sourceBRowCount), 1);
}

// Counts rows from both sides against both totals. With 3 A rows and 2 B rows and one exact pair
// matched, the rate is (1 + 1) / 5 = 0.4.
double ReconciliationResult::matchRate() const {
    return static_cast<double>(matchedRowCountA() + matchedRowCountB()) /
           static_cast<double>(totalRowCount());
}

// Unlike the row counts, this sum includes rejected groups as well as the net amounts of unmatched
// A rows.
int64_t ReconciliationResult::totalSourceANetCents() const {
    int64_t total = 0;
    for (const MatchGroup& group : matches) {
        total = addSaturating(total, group.totalANetCents);
    }
    for (const TransactionRecord& row : unmatchedA) {
        total = addSaturating(total, row.netAmountCents);
    }
    return total;
}

int64_t ReconciliationResult::totalSourceBCents() const {
    int64_t total = 0;
    for (const MatchGroup& group : matches) {
        total = addSaturating(total, group.totalBCents);
    }
    for (const TransactionRecord& row : unmatchedB) {
        total = addSaturating(total, row.amountCents);
    }
    return total;
}

// Positive when side A's net total exceeds side B's: A at 10000 and B at 9500 gives 500.
int64_t ReconciliationResult::netVarianceCents() const {
    return subSaturating(totalSourceANetCents(), totalSourceBCents());
}

} // namespace tallyfold
