/*
 * Builds matching rules from raw settings. Each bounded field is clamped to the allowed range
 * declared in the header, and both amount tolerances are floored at zero, so rules built this way
 * never hold an out-of-range value.
 */
#include "Models/MatchingRules.h"

#include <algorithm>

namespace tallyfold {

// Each clamp maps an input to its nearer bound: a date tolerance of 9 becomes 5, a batch size of 1
// becomes 2 and an amount tolerance of -50 becomes 0. The confidence uses a comparison instead of
// std::clamp because std::clamp would pass NaN through, while the >= test fails for NaN.
MatchingRules::MatchingRules(int64_t dateTolerance, int64_t amountTolerance, bool oneToNBatching,
                             int64_t batchSize, int64_t batchTimeout, bool feeAdjustment, bool fuzzyReview,
                             int64_t fuzzyDateWindow, int64_t fuzzyAmountTolerance, double fuzzyConfidence)
    : dateToleranceDays(std::clamp(dateTolerance, minAllowedDateWindow, maxAllowedDateWindow)),
      amountToleranceCents(std::max<int64_t>(amountTolerance, 0)), enableOneToNBatching(oneToNBatching),
      maxBatchSize(std::clamp(batchSize, minAllowedBatchSize, maxAllowedBatchSize)),
      batchTimeoutMs(std::clamp(batchTimeout, minAllowedBatchTimeoutMs, maxAllowedBatchTimeoutMs)),
      includeFeeAdjustment(feeAdjustment), enableFuzzyReview(fuzzyReview),
      fuzzyDateWindowDays(std::clamp(fuzzyDateWindow, minAllowedFuzzyDateWindow, maxAllowedFuzzyDateWindow)),
      fuzzyAmountToleranceCents(std::max<int64_t>(fuzzyAmountTolerance, 0)),
      // A NaN confidence is outside every range; it becomes the lower bound.
      minFuzzyConfidence(fuzzyConfidence >= minAllowedFuzzyConfidence
                             ? std::min(fuzzyConfidence, maxAllowedFuzzyConfidence)
                             : minAllowedFuzzyConfidence) {}

} // namespace tallyfold
