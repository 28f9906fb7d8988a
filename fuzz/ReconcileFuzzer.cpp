// The engine on small record lists and rules as a template may carry them:
// every run must end, and its result must account for every row once.

#include "Engines/Reconciliation/ReconciliationEngine.h"
#include "FuzzCheck.h"
#include "FuzzedRecords.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

namespace {

using namespace tallyfold;
using tallyfold::fuzzing::require;

// Upper bound for fuzzedRecords on each side. The actual count is drawn, and it is also cut short
// when the input ends.
constexpr std::size_t kMaxRowsPerSide = 200;

// Every input row of one side sits in exactly one group or in the unmatched
// list, and the unmatched list keeps the input order.
void requireEachRowOnce(const std::vector<TransactionRecord>& input, const ReconciliationResult& result,
                        SourceSide side) {
    const bool isA = side == SourceSide::sourceA;
    // Counts how many times each id appears across the side's group rows and its unmatched list.
    std::unordered_map<Uuid, int> seen;
    for (const MatchGroup& group : result.matches) {
        for (const TransactionRecord& row : isA ? group.sourceARows : group.sourceBRows) {
            ++seen[row.id];
        }
    }
    const auto& unmatched = isA ? result.unmatchedA : result.unmatchedB;
    for (const TransactionRecord& row : unmatched) {
        ++seen[row.id];
    }
    // Together with the per-row check below, an equal size means the listed ids are exactly the
    // input ids. Input ids are distinct because each record gets Uuid::random.
    require(seen.size() == input.size(), "only the side's own rows are listed");
    std::size_t next = 0;
    for (const TransactionRecord& row : input) {
        const auto found = seen.find(row.id);
        require(found != seen.end() && found->second == 1, "each row in exactly one group or unmatched list");
        // Checks that the unmatched list is a subsequence of the input. For example, for input
        // [r1, r2, r3] and unmatched [r1, r3], next becomes 1 at r1 and 2 at r3, which equals the
        // size. Unmatched [r3, r1] leaves next at 1.
        if (next < unmatched.size() && unmatched[next].id == row.id) {
            ++next;
        }
    }
    require(next == unmatched.size(), "unmatched rows in input order");
}

void requireGroupTotals(const MatchGroup& group, bool feeAdjustment) {
    int64_t gross = 0;
    int64_t net = 0;
    int64_t fees = 0;
    int64_t bank = 0;
    for (const TransactionRecord& row : group.sourceARows) {
        gross += row.amountCents;
        net += row.netAmountCents;
        // Fees add up by magnitude, so fees of -30 and 30 total 60.
        fees += std::abs(row.feeCents);
    }
    for (const TransactionRecord& row : group.sourceBRows) {
        bank += row.amountCents;
    }
    require(group.totalAGrossCents == gross && group.totalANetCents == net && group.totalFeesCents == fees &&
                group.totalBCents == bank,
            "group totals are the sums of their rows");
    // For example, with A gross 1'000, A net 970 and B 970, the variance is 0 with fee adjustment
    // and 30 without.
    require(group.varianceCents == (feeAdjustment ? net : gross) - bank,
            "variance is A net (or gross) minus B");
}

// The kinds the engine makes, each of its own shape, in the engine's order.
void requireGroupShapes(const ReconciliationResult& result, const MatchingRules& rules) {
    // The batch limit seen by the engine is clamped. For example, maxBatchSize 0 or -1 becomes 2,
    // so only batches of exactly two rows pass.
    const int64_t maxBatch = std::clamp<int64_t>(rules.maxBatchSize, 2, MatchingRules::maxAllowedBatchSize);
    int previousRank = 0;
    for (const MatchGroup& group : result.matches) {
        const std::size_t a = group.sourceARows.size();
        const std::size_t b = group.sourceBRows.size();
        int rank = 0;
        switch (group.kind) {
        case MatchKind::exactOneToOne:
            // Exact groups must have a confidence of exactly 1.0, compared without tolerance.
            require(a == 1 && b == 1 && group.confidence == 1.0, "an exact group links one row to one");
            break;
        case MatchKind::batchedOneToN:
            rank = 1;
            require(rules.enableOneToNBatching, "batches only with batching on");
            require((a == 1 && b >= 2 && static_cast<int64_t>(b) <= maxBatch) ||
                        (b == 1 && a >= 2 && static_cast<int64_t>(a) <= maxBatch),
                    "a batch links one row to 2 to the batch size");
            break;
        case MatchKind::fuzzyCandidate:
            rank = 2;
            require(rules.enableFuzzyReview && a == 1 && b == 1 && group.status == MatchStatus::pendingReview,
                    "a fuzzy candidate links one row to one and waits for review");
            // Compared against the raw rule, which may be negative or above 0.99. A minimum above
            // 0.99 allows no fuzzy group at all.
            require(group.confidence >= rules.minFuzzyConfidence && group.confidence <= 0.99,
                    "a fuzzy confidence is at least the minimum and at most 0.99");
            break;
        case MatchKind::manual:
            require(false, "the engine makes no manual links");
        }
        // Rank may stay equal or rise, never fall. For example, exact, exact, batch, fuzzy passes,
        // while batch, exact fails.
        require(rank >= previousRank, "exact groups, then batches, then fuzzy candidates");
        previousRank = rank;
    }
}

// A search runs at most once per anchor: per bank row left by the exact pass
// (several-to-one) and per charge left by it (one-to-several).
void requireTimeoutsBounded(const ReconciliationResult& result, const MatchingRules& rules) {
    int64_t anchors = 0;
    if (rules.enableOneToNBatching) {
        // Each exact group uses one row from each side, which removes two anchors. For example, 5
        // A rows, 4 B rows and 2 exact groups leave 5 anchors. With batching off, anchors stays 0,
        // so no timeout is allowed.
        anchors = result.sourceARowCount + result.sourceBRowCount;
        for (const MatchGroup& group : result.matches) {
            if (group.kind == MatchKind::exactOneToOne) {
                anchors -= 2;
            }
        }
    }
    require(result.subsetSumTimeouts >= 0 && result.subsetSumTimeouts <= anchors,
            "no more timeouts than searches");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::FuzzInput input(data, size);
    // Rules, then A rows, then B rows are drawn from one stream. Reordering these calls changes
    // what every existing corpus input means.
    const MatchingRules rules = fuzzing::fuzzedRules(input);
    const std::vector<TransactionRecord> sourceA =
        fuzzing::fuzzedRecords(input, SourceSide::sourceA, kMaxRowsPerSide);
    const std::vector<TransactionRecord> sourceB =
        fuzzing::fuzzedRecords(input, SourceSide::sourceB, kMaxRowsPerSide);

    const ReconciliationResult result = ReconciliationEngine::shared().reconcile(sourceA, sourceB, rules);

    // Checked first, because requireTimeoutsBounded relies on these counts.
    require(result.sourceARowCount == static_cast<int64_t>(sourceA.size()) &&
                result.sourceBRowCount == static_cast<int64_t>(sourceB.size()),
            "row counts are the inputs' sizes");
    requireEachRowOnce(sourceA, result, SourceSide::sourceA);
    requireEachRowOnce(sourceB, result, SourceSide::sourceB);
    for (const MatchGroup& group : result.matches) {
        requireGroupTotals(group, rules.includeFeeAdjustment);
    }
    requireGroupShapes(result, rules);
    requireTimeoutsBounded(result, rules);
    return 0;
}
