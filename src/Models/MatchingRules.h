#pragma once

#include <cstdint>

namespace tallyfold {

// The engine's settings. The constructor clamps every bounded field into its
// range; rules read from a template are assigned field by field and keep their
// stored values, so consumers must bound what they cannot work with.
struct MatchingRules {
    static constexpr int64_t maxAllowedDateWindow = 5;
    static constexpr int64_t maxAllowedBatchSize = 10;

    int64_t dateToleranceDays = 3;
    int64_t amountToleranceCents = 0;
    bool enableOneToNBatching = true;
    int64_t maxBatchSize = 6;
    int64_t batchTimeoutMs = 200;
    bool includeFeeAdjustment = true;
    bool enableFuzzyReview = true;
    int64_t fuzzyDateWindowDays = 5;
    int64_t fuzzyAmountToleranceCents = 500;
    double minFuzzyConfidence = 0.55;

    // The workbench's initial rules.
    MatchingRules() = default;

    MatchingRules(int64_t dateToleranceDays, int64_t amountToleranceCents, bool enableOneToNBatching,
                  int64_t maxBatchSize, int64_t batchTimeoutMs, bool includeFeeAdjustment,
                  bool enableFuzzyReview, int64_t fuzzyDateWindowDays, int64_t fuzzyAmountToleranceCents,
                  double minFuzzyConfidence);

    friend bool operator==(const MatchingRules&, const MatchingRules&) = default;
};

} // namespace tallyfold
