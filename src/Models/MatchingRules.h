#pragma once

#include <cstdint>

namespace tallyfold {

// The engine's settings. The constructor clamps every bounded field into its
// range; rules read from a template are assigned field by field and keep their
// stored values, so consumers must bound what they cannot work with.
struct MatchingRules {
    // The bounds the constructor clamps to. The engine bounds rules that come
    // without them (from a template) by the same constants.
    static constexpr int64_t minAllowedDateWindow = 0;
    static constexpr int64_t maxAllowedDateWindow = 5;
    static constexpr int64_t minAllowedBatchSize = 2;
    static constexpr int64_t maxAllowedBatchSize = 10;
    static constexpr int64_t minAllowedBatchTimeoutMs = 20;
    static constexpr int64_t maxAllowedBatchTimeoutMs = 200;
    static constexpr int64_t minAllowedFuzzyDateWindow = 1;
    static constexpr int64_t maxAllowedFuzzyDateWindow = 14;
    static constexpr double minAllowedFuzzyConfidence = 0.30;
    static constexpr double maxAllowedFuzzyConfidence = 0.95;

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

    MatchingRules(int64_t dateTolerance, int64_t amountTolerance, bool oneToNBatching, int64_t batchSize,
                  int64_t batchTimeout, bool feeAdjustment, bool fuzzyReview, int64_t fuzzyDateWindow,
                  int64_t fuzzyAmountTolerance, double fuzzyConfidence);

    friend bool operator==(const MatchingRules&, const MatchingRules&) = default;
};

} // namespace tallyfold
