#include "Models/MatchingRules.h"

#include <algorithm>

namespace tallyfold {

MatchingRules::MatchingRules(int64_t dateToleranceDays, int64_t amountToleranceCents,
                             bool enableOneToNBatching, int64_t maxBatchSize, int64_t batchTimeoutMs,
                             bool includeFeeAdjustment, bool enableFuzzyReview, int64_t fuzzyDateWindowDays,
                             int64_t fuzzyAmountToleranceCents, double minFuzzyConfidence)
    : dateToleranceDays(std::clamp<int64_t>(dateToleranceDays, 0, maxAllowedDateWindow)),
      amountToleranceCents(std::max<int64_t>(amountToleranceCents, 0)),
      enableOneToNBatching(enableOneToNBatching),
      maxBatchSize(std::clamp<int64_t>(maxBatchSize, 2, maxAllowedBatchSize)),
      batchTimeoutMs(std::clamp<int64_t>(batchTimeoutMs, 20, 200)),
      includeFeeAdjustment(includeFeeAdjustment), enableFuzzyReview(enableFuzzyReview),
      fuzzyDateWindowDays(std::clamp<int64_t>(fuzzyDateWindowDays, 1, 14)),
      fuzzyAmountToleranceCents(std::max<int64_t>(fuzzyAmountToleranceCents, 0)),
      // A NaN confidence is outside every range; it becomes the lower bound.
      minFuzzyConfidence(minFuzzyConfidence >= 0.30 ? std::min(minFuzzyConfidence, 0.95) : 0.30) {}

} // namespace tallyfold
