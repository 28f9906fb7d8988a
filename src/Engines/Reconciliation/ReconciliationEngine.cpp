/*
 * Runs one reconciliation from start to end. A RunState takes ownership of both row lists, clamps
 * the rules and keeps one used flag per row. The exact pass always runs; the batching and fuzzy
 * passes run only when the settings enable them, and cancellation is checked before each pass. The
 * passes record matches through appendGroup, or through planGroup followed later by takeGroup: the
 * flags are set first, and the records are then moved into MatchGroups. Whatever is still
 * unflagged at the end is moved into the unmatched lists.
 */
#include "Engines/Reconciliation/ReconciliationEngine.h"

#include "Engines/Reconciliation/BatchingPasses.h"
#include "Engines/Reconciliation/ExactPass.h"
#include "Engines/Reconciliation/FuzzyReviewPass.h"
#include "Engines/Reconciliation/ReconciliationRun.h"
#include "Models/Cancellation.h"
#include "Models/Uuid.h"

#include <algorithm>
#include <chrono>

namespace tallyfold {
namespace reconciliation {

// The date window, batch size and batch timeout are clamped to MatchingRules' allowed ranges, and
// a negative amount tolerance such as -5 becomes 0; the enable flags, fee adjustment and fuzzy
// fields are copied as given.
EffectiveSettings EffectiveSettings::from(const MatchingRules& rules) {
    return EffectiveSettings{
        .dateToleranceDays = std::clamp(rules.dateToleranceDays, MatchingRules::minAllowedDateWindow,
                                        MatchingRules::maxAllowedDateWindow),
        .amountToleranceCents = std::max<int64_t>(rules.amountToleranceCents, 0),
        .includeFeeAdjustment = rules.includeFeeAdjustment,
        .maxBatchSize = std::clamp(rules.maxBatchSize, MatchingRules::minAllowedBatchSize,
                                   MatchingRules::maxAllowedBatchSize),
        .batchTimeoutMs = std::clamp(rules.batchTimeoutMs, MatchingRules::minAllowedBatchTimeoutMs,
                                     MatchingRules::maxAllowedBatchTimeoutMs),
        .enableOneToNBatching = rules.enableOneToNBatching,
        .enableFuzzyReview = rules.enableFuzzyReview,
        .fuzzyDateWindowDays = rules.fuzzyDateWindowDays,
        .fuzzyAmountToleranceCents = rules.fuzzyAmountToleranceCents,
        .minFuzzyConfidence = rules.minFuzzyConfidence,
    };
}

// The flag vectors are sized from the owned sources, which works because sourceA and sourceB are
// declared before usedA and usedB and are therefore already filled.
RunState::RunState(std::vector<TransactionRecord> rowsA, std::vector<TransactionRecord> rowsB,
                   const MatchingRules& rules, std::stop_token stopToken, WorkPool& workPool)
    : sourceA(std::move(rowsA)), sourceB(std::move(rowsB)), settings(EffectiveSettings::from(rules)),
      stop(std::move(stopToken)), pool(workPool), usedA(sourceA.size(), false), usedB(sourceB.size(), false) {
}

namespace {

// Leaves each taken slot in its moved-from state, so the same position must not be taken twice or
// also returned by freeRows.
std::vector<TransactionRecord> takeRows(std::vector<TransactionRecord>& source,
                                        std::span<const std::size_t> positions) {
    std::vector<TransactionRecord> rows;
    rows.reserve(positions.size());
    for (const std::size_t position : positions) {
        rows.push_back(std::move(source[position]));
    }
    return rows;
}

// Positions must be below the row count, because vector<bool>'s operator[] does no bounds check.
void markUsed(std::vector<bool>& used, std::span<const std::size_t> positions) {
    for (const std::size_t position : positions) {
        used[position] = true;
    }
}

// This empties the source records, so it may run only after every pass has finished reading them.
// Rows keep their original index order.
CowList<TransactionRecord> freeRows(std::vector<TransactionRecord>& rows, const std::vector<bool>& used) {
    CowList<TransactionRecord> out;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!used[i]) {
            out.push_back(std::move(rows[i]));
        }
    }
    return out;
}

} // namespace

// The flags are set before the records are moved, so every later pass sees these rows as taken.
void RunState::appendGroup(MatchKind kind, MatchStatus status, const std::vector<std::size_t>& positionsA,
                           const std::vector<std::size_t>& positionsB, double confidence,
                           std::vector<std::string> reasons) {
    markUsed(usedA, positionsA);
    markUsed(usedB, positionsB);
    groups.push_back(takeGroup(kind, status, positionsA, positionsB, confidence, std::move(reasons)));
}

// The rows are flagged now, but their records stay in the sources until takeGroup moves them,
// usually through appendGroupsMadeBy.
RunState::PlannedGroup RunState::planGroup(MatchKind kind, MatchStatus status,
                                           std::vector<std::size_t> positionsA,
                                           std::vector<std::size_t> positionsB, double confidence,
                                           std::vector<std::string> reasons) {
    markUsed(usedA, positionsA);
    markUsed(usedB, positionsB);
    return {kind, status, std::move(positionsA), std::move(positionsB), confidence, std::move(reasons)};
}

// Each group gets a fresh random id and carries the fee-adjustment setting.
MatchGroup RunState::takeGroup(MatchKind kind, MatchStatus status, std::span<const std::size_t> positionsA,
                               std::span<const std::size_t> positionsB, double confidence,
                               std::vector<std::string> reasons) {
    return MatchGroup(Uuid::random(), kind, status, takeRows(sourceA, positionsA),
                      takeRows(sourceB, positionsB), settings.includeFeeAdjustment, confidence,
                      std::move(reasons));
}

} // namespace reconciliation

// A single process-wide engine on the default pool, built on first use; initialising a
// function-local static is thread-safe.
ReconciliationEngine& ReconciliationEngine::shared() {
    static ReconciliationEngine instance;
    return instance;
}

ReconciliationResult ReconciliationEngine::reconcile(std::vector<TransactionRecord> sourceA,
                                                     std::vector<TransactionRecord> sourceB,
                                                     const MatchingRules& rules,
                                                     const ProgressCallback& progress,
                                                     std::stop_token stop) const {
    using Clock = std::chrono::steady_clock;
    // The measured duration covers every pass and the building of the unmatched lists.
    const Clock::time_point start = Clock::now();
    const auto report = [&progress](double fraction, const std::string& message) {
        if (progress) {
            progress(fraction, message);
        }
    };

    // The counts are read before the vectors are moved into the run state.
    const auto rowCountA = static_cast<int64_t>(sourceA.size());
    const auto rowCountB = static_cast<int64_t>(sourceB.size());
    reconciliation::RunState state(std::move(sourceA), std::move(sourceB), rules, stop, pool_);
    report(0.1, "Running exact 1:1 integer-cents matching\u2026");
    // Cancellation is checked here only between passes; when it throws, no result is built.
    throwIfCancelled(stop);
    reconciliation::runExactPass(state);

    // Batching and the fuzzy pass consider only rows that earlier passes left unflagged.
    if (state.settings.enableOneToNBatching) {
        report(0.45, "Running bounded 1:N subset-sum batching\u2026");
        throwIfCancelled(stop);
        reconciliation::runBatchingPasses(state);
    }
    if (state.settings.enableFuzzyReview) {
        report(0.78, "Scoring fuzzy review candidates\u2026");
        throwIfCancelled(stop);
        reconciliation::runFuzzyReviewPass(state);
    }

    // Runs after all passes, so every row is either in a group or in these lists.
    CowList<TransactionRecord> unmatchedA = reconciliation::freeRows(state.sourceA, state.usedA);
    CowList<TransactionRecord> unmatchedB = reconciliation::freeRows(state.sourceB, state.usedB);
    report(1.0, "Reconciliation complete");

    ReconciliationResult result;
    result.matches = std::move(state.groups);
    result.unmatchedA = std::move(unmatchedA);
    result.unmatchedB = std::move(unmatchedB);
    // Milliseconds as a double, so fractions of a millisecond are kept.
    result.durationMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    result.subsetSumTimeouts = state.subsetSumTimeouts;
    result.sourceARowCount = rowCountA;
    result.sourceBRowCount = rowCountB;
    return result;
}

} // namespace tallyfold
