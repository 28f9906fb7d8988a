#pragma once

#include "Models/CowList.h"
#include "Models/MatchGroup.h"
#include "Models/MatchingRules.h"
#include "Models/SaturatingMath.h"
#include "Models/TransactionRecord.h"
#include "Platform/WorkPool.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <stop_token>
#include <string>
#include <vector>

// The state one reconciliation run shares between its passes. Internal to the engine.
namespace tallyfold::reconciliation {

// |a - b| exactly, for any two 64-bit values.
inline uint64_t absoluteDifference(int64_t a, int64_t b) {
    return a >= b ? static_cast<uint64_t>(a) - static_cast<uint64_t>(b)
                  : static_cast<uint64_t>(b) - static_cast<uint64_t>(a);
}

// "+2d", "-1d": a day difference with an explicit sign.
inline std::string signedDays(int64_t days) {
    return (days > 0 ? "+" : "") + std::to_string(days) + "d";
}

// The rules as the run uses them. Rules read from a template arrive without the
// initialiser's clamps, so the bounds the passes rely on are applied here.
struct EffectiveSettings {
    int64_t dateToleranceDays;    // within MatchingRules' bounds
    int64_t amountToleranceCents; // 0 or more
    bool includeFeeAdjustment;
    int64_t maxBatchSize;   // within MatchingRules' bounds
    int64_t batchTimeoutMs; // within MatchingRules' bounds
    bool enableOneToNBatching;
    bool enableFuzzyReview;
    int64_t fuzzyDateWindowDays; // as received; a negative window finds nothing
    int64_t fuzzyAmountToleranceCents;
    double minFuzzyConfidence;

    static EffectiveSettings from(const MatchingRules& rules);
};

struct RunState {
    // Owned by the run. A used row's record is moved into its group, so its
    // texts are empty from then on; every pass skips used rows.
    std::vector<TransactionRecord> sourceA;
    std::vector<TransactionRecord> sourceB;
    EffectiveSettings settings;
    std::stop_token stop;
    WorkPool& pool;
    // A flag once set stays set: a row belongs to at most one group.
    std::vector<bool> usedA;
    std::vector<bool> usedB;
    CowList<MatchGroup> groups; // the result's own list, so no group moves again at the end
    int64_t subsetSumTimeouts = 0;

    RunState(std::vector<TransactionRecord> sourceA, std::vector<TransactionRecord> sourceB,
             const MatchingRules& rules, std::stop_token stop, WorkPool& pool = WorkPool::shared());

    // The amount an A row is compared by: net of fees when fee adjustment is on.
    int64_t keyAmount(const TransactionRecord& rowA) const {
        return settings.includeFeeAdjustment ? rowA.netAmountCents : rowA.amountCents;
    }

    // Marks the rows at these positions used and appends their group, the
    // records moved in, in the order given.
    void appendGroup(MatchKind kind, MatchStatus status, const std::vector<std::size_t>& positionsA,
                     const std::vector<std::size_t>& positionsB, double confidence,
                     std::vector<std::string> reasons);

    // The group of the rows at these positions, the records moved in, in the
    // order given. It marks nothing and touches only these rows, so groups of
    // distinct rows may be taken on several threads at once.
    MatchGroup takeGroup(MatchKind kind, MatchStatus status, std::span<const std::size_t> positionsA,
                         std::span<const std::size_t> positionsB, double confidence,
                         std::vector<std::string> reasons);

    // A group whose rows are marked used already and whose records are taken
    // later, so that the groups a pass decided on one after another can be
    // made at once (see appendGroupsMadeBy).
    struct PlannedGroup {
        MatchKind kind;
        MatchStatus status;
        std::vector<std::size_t> positionsA;
        std::vector<std::size_t> positionsB;
        double confidence;
        std::vector<std::string> reasons;
    };
    PlannedGroup planGroup(MatchKind kind, MatchStatus status, std::vector<std::size_t> positionsA,
                           std::vector<std::size_t> positionsB, double confidence,
                           std::vector<std::string> reasons);

    // Appends `count` groups, make(i) making the i-th, in index order. The
    // groups are made on the pool, so each make(i) must touch only the rows of
    // its own group (takeGroup does).
    template <typename Make> void appendGroupsMadeBy(std::size_t count, Make make) {
        constexpr std::size_t groupsPerPiece = 256;
        std::vector<std::vector<MatchGroup>> made((count + groupsPerPiece - 1) / groupsPerPiece);
        pool.parallelFor(made.size(), [&](std::size_t piece) {
            const std::size_t from = piece * groupsPerPiece;
            const std::size_t to = std::min(from + groupsPerPiece, count);
            made[piece].reserve(to - from);
            for (std::size_t i = from; i < to; ++i) {
                made[piece].push_back(make(i));
            }
        });
        for (std::vector<MatchGroup>& piece : made) {
            for (MatchGroup& group : piece) {
                groups.push_back(std::move(group));
            }
        }
    }
};

} // namespace tallyfold::reconciliation
