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

RunState::RunState(const std::vector<TransactionRecord>& recordsA,
                   const std::vector<TransactionRecord>& recordsB, const MatchingRules& rules,
                   std::stop_token stopToken)
    : sourceA(recordsA), sourceB(recordsB), settings(EffectiveSettings::from(rules)),
      stop(std::move(stopToken)), usedA(sourceA.size(), false), usedB(sourceB.size(), false) {
    groups.reserve(std::min(sourceA.size(), sourceB.size()));
}

void RunState::appendGroup(MatchKind kind, MatchStatus status, std::vector<TransactionRecord> rowsA,
                           std::vector<TransactionRecord> rowsB, double confidence,
                           std::vector<std::string> reasons) {
    groups.emplace_back(Uuid::random(), kind, status, std::move(rowsA), std::move(rowsB),
                        settings.includeFeeAdjustment, confidence, std::move(reasons));
}

namespace {

std::vector<TransactionRecord> freeRows(const std::vector<TransactionRecord>& rows,
                                        const std::vector<bool>& used) {
    std::vector<TransactionRecord> out;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!used[i]) {
            out.push_back(rows[i]);
        }
    }
    return out;
}

} // namespace
} // namespace reconciliation

ReconciliationEngine& ReconciliationEngine::shared() {
    static ReconciliationEngine instance;
    return instance;
}

ReconciliationResult ReconciliationEngine::reconcile(const std::vector<TransactionRecord>& sourceA,
                                                     const std::vector<TransactionRecord>& sourceB,
                                                     const MatchingRules& rules,
                                                     const ProgressCallback& progress,
                                                     std::stop_token stop) const {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const auto report = [&progress](double fraction, const std::string& message) {
        if (progress) {
            progress(fraction, message);
        }
    };

    reconciliation::RunState state(sourceA, sourceB, rules, stop);
    report(0.1, "Running exact 1:1 integer-cents matching\u2026");
    throwIfCancelled(stop);
    reconciliation::runExactPass(state);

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

    std::vector<TransactionRecord> unmatchedA = reconciliation::freeRows(sourceA, state.usedA);
    std::vector<TransactionRecord> unmatchedB = reconciliation::freeRows(sourceB, state.usedB);
    report(1.0, "Reconciliation complete");

    ReconciliationResult result;
    result.matches = decltype(result.matches)(std::move(state.groups));
    result.unmatchedA = decltype(result.unmatchedA)(std::move(unmatchedA));
    result.unmatchedB = decltype(result.unmatchedB)(std::move(unmatchedB));
    result.durationMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    result.subsetSumTimeouts = state.subsetSumTimeouts;
    result.sourceARowCount = static_cast<int64_t>(sourceA.size());
    result.sourceBRowCount = static_cast<int64_t>(sourceB.size());
    return result;
}

} // namespace tallyfold
