/*
 * Checks ChargeCandidates::collect against plainCandidates, a direct scan over the same RunState,
 * on random charges, rules and payouts. One ChargeCandidates object is built per instance and
 * reused while rows are marked used between payouts, so it must read usedA as it changes. Each
 * collected candidate must also carry the row's key amount.
 */
#include "EngineRecords.h"
#include "Engines/Reconciliation/ChargeCandidates.h"

#include <gtest/gtest.h>
#include <random>

namespace tallyfold {
namespace {

using reconciliation::BatchCandidate;

// The candidates of a payout collected the plain way: every day of the window
// in turn, each day's rows in input order, then the nearest and largest 40.
std::vector<std::size_t> plainCandidates(const reconciliation::RunState& state,
                                         const TransactionRecord& payout) {
    // Position is the index into sourceA, distance the days from the payout, and magnitude the
    // size of the key amount.
    struct Found {
        std::size_t position;
        uint64_t distance;
        uint64_t magnitude;
    };
    const int64_t tolerance = state.settings.amountToleranceCents;
    const int64_t days = state.settings.dateToleranceDays;
    std::vector<Found> found;
    // Skips used rows and rows whose key amount does not fit the payout within the amount
    // tolerance.
    const auto consider = [&](std::size_t i, uint64_t distance) {
        const int64_t key = state.keyAmount(state.sourceA[i]);
        if (!state.usedA[i] && reconciliation::fitsTarget(key, payout.amountCents, tolerance)) {
            found.push_back({i, distance, magnitude(key)});
        }
    };
    if (payout.dayNumber) {
        // The window includes both ends: a payout on day 5 with a tolerance of 2 scans days 3 to
        // 7, earliest day first.
        for (int64_t day = *payout.dayNumber - days; day <= *payout.dayNumber + days; ++day) {
            for (std::size_t i = 0; i < state.sourceA.size(); ++i) {
                if (state.sourceA[i].dayNumber == day) {
                    consider(i, reconciliation::absoluteDifference(day, *payout.dayNumber));
                }
            }
        }
    } else {
        for (std::size_t i = 0; i < state.sourceA.size(); ++i) {
            if (!state.sourceA[i].dayNumber) {
                consider(i, 0);
            }
        }
    }
    // Sorted only when over the limit; below it the rows keep scan order, earliest day first
    // rather than nearest. The stable sort keeps input order among rows of equal distance and
    // magnitude.
    if (found.size() > reconciliation::maxBatchCandidates) {
        std::stable_sort(found.begin(), found.end(), [](const Found& x, const Found& y) {
            return x.distance != y.distance ? x.distance < y.distance : x.magnitude > y.magnitude;
        });
        found.resize(reconciliation::maxBatchCandidates);
    }
    std::vector<std::size_t> out;
    for (const Found& f : found) {
        out.push_back(f.position);
    }
    return out;
}

TEST(ChargeCandidates, CollectsWhatThePlainScanCollects) {
    std::mt19937_64 random(11);
    const auto draw = [&random](int64_t low, int64_t high) {
        return std::uniform_int_distribution<int64_t>(low, high)(random);
    };
    for (int instance = 0; instance < 300; ++instance) {
        std::vector<testing::Row> specs;
        // Up to 160 rows, often past the candidate limit. About one row in ten is undated.
        const int64_t count = draw(0, 160);
        for (int64_t i = 0; i < count; ++i) {
            const std::optional<int64_t> day = draw(0, 9) == 0 ? std::nullopt : std::optional(draw(0, 12));
            specs.push_back({draw(-30, 120), day, draw(0, 3)});
        }
        const auto a = testing::rowsA(specs);
        MatchingRules rules;
        rules.dateToleranceDays = draw(0, 4);
        rules.amountToleranceCents = draw(0, 10);
        rules.includeFeeAdjustment = draw(0, 1) == 1;
        reconciliation::RunState state(a, {}, rules, {});
        for (std::size_t i = 0; i < a.size(); ++i) {
            // About one row in six starts as used.
            state.usedA[i] = draw(0, 5) == 0;
        }
        reconciliation::ChargeCandidates charges(state);
        for (int payoutIndex = 0; payoutIndex < 20; ++payoutIndex) {
            int64_t amount = draw(-200, 600);
            // A zero payout becomes 1, so every payout has a sign.
            amount = amount == 0 ? 1 : amount;
            const auto payout =
                testing::rowsB({{amount, draw(0, 7) == 0 ? std::nullopt : std::optional(draw(-2, 14))}})
                    .front();
            std::vector<std::size_t> collected;
            for (const BatchCandidate& c : charges.collect(payout)) {
                collected.push_back(c.position);
                EXPECT_EQ(c.amount, state.keyAmount(a[c.position]));
            }
            ASSERT_EQ(collected, plainCandidates(state, payout)) << "instance " << instance;
            // Rows linked by a batch are skipped from then on.
            for (std::size_t k = 0; k < collected.size(); k += 3) {
                state.usedA[collected[k]] = true;
            }
        }
    }
}

} // namespace
} // namespace tallyfold
