/*
 * Checks the engine's bounded subset-sum search. From (id, amount) pairs it picks at least two and
 * at most maxCount ids whose amounts sum to within tolerance of a target. Table tests fix the
 * result and its order, the cases that yield nothing, sums near the int64 limits and what is kept
 * when time runs out. PlainSearch is a depth-first reference search with no clock. The randomized
 * tests require the engine to return exactly its answer, so any added pruning must not change
 * which subset wins.
 */
#include "Engines/Reconciliation/ReconciliationEngine.h"
#include "Engines/Reconciliation/SubsetSumSearch.h"

#include <chrono>
#include <gtest/gtest.h>
#include <limits>
#include <random>

namespace tallyfold {
namespace {

using Candidates = std::vector<std::pair<int64_t, int64_t>>;

// The 10'000 budget is far more than these small instances need, which is why the cases assert
// that nothing timed out.
SubsetSumOutcome search(const Candidates& candidates, int64_t target, int64_t tolerance, int64_t maxCount) {
    return ReconciliationEngine::findBoundedSubsetSum(candidates, target, tolerance, maxCount, 10'000);
}

TEST(FindBoundedSubsetSum, FindsTheSubsetWithTheSmallestDeviation) {
    struct Case {
        const char* name;
        Candidates candidates;
        int64_t target;
        int64_t tolerance;
        int64_t maxCount;
        std::optional<std::vector<int64_t>> expected;
    };
    // Worked cases: 300 + 205 = 505 is off by 5, but 300 + 197 = 497 is off by 3 and wins. 500
    // alone equals the target, yet one candidate is never enough. 506 exceeds 500 + 5 and is
    // dropped before the search. Ids come out largest amount first, so 400 + 100 gives {2, 1}.
    const Case cases[] = {
        {"fewer than two of the target's sign", {{1, 500}, {2, -200}}, 500, 0, 3, std::nullopt},
        {"all together fall short", {{1, 100}, {2, 200}}, 500, 5, 3, std::nullopt},
        {"later subset with a smaller deviation wins",
         {{1, 300}, {2, 205}, {3, 197}},
         500,
         5,
         3,
         std::vector<int64_t>{1, 3}},
        {"exact sum stops the search",
         {{1, 300}, {2, 200}, {3, 150}, {4, 150}, {5, 50}},
         500,
         0,
         5,
         std::vector<int64_t>{1, 2}},
        {"equal amounts keep the caller's order",
         {{7, 250}, {8, 250}, {9, 250}},
         500,
         0,
         3,
         std::vector<int64_t>{7, 8}},
        {"negative target", {{1, -300}, {2, 300}, {3, -200}}, -500, 0, 3, std::vector<int64_t>{1, 3}},
        {"too few slots", {{1, 200}, {2, 150}, {3, 150}}, 500, 0, 2, std::nullopt},
        {"a single candidate is never a result",
         {{1, 500}, {2, 300}, {3, 200}},
         500,
         0,
         3,
         std::vector<int64_t>{2, 3}},
        {"an amount alone above the upper bound drops out",
         {{1, 506}, {2, 250}, {3, 250}},
         500,
         5,
         3,
         std::vector<int64_t>{2, 3}},
        {"zero amounts drop out", {{1, 0}, {2, 500}, {3, 0}}, 500, 0, 3, std::nullopt},
        {"sorted largest first",
         {{1, 100}, {2, 400}, {3, 250}, {4, 250}},
         500,
         0,
         3,
         std::vector<int64_t>{2, 1}},
        {"a negative tolerance admits nothing", {{1, 250}, {2, 250}}, 500, -1, 3, std::nullopt},
        {"maxCount below two admits nothing", {{1, 250}, {2, 250}}, 500, 0, 1, std::nullopt},
    };
    for (const Case& c : cases) {
        const SubsetSumOutcome outcome = search(c.candidates, c.target, c.tolerance, c.maxCount);
        EXPECT_EQ(outcome.indices, c.expected) << c.name;
        EXPECT_FALSE(outcome.timedOut) << c.name;
    }
}

TEST(FindBoundedSubsetSum, AmountsNearTheLimitsNeitherOverflowNorMisreport) {
    constexpr int64_t max = std::numeric_limits<int64_t>::max();
    constexpr int64_t min = std::numeric_limits<int64_t>::min();
    struct Case {
        const char* name;
        Candidates candidates;
        int64_t target;
        int64_t tolerance;
        std::optional<std::vector<int64_t>> expected;
    };
    // max/2 + 1 sorts before max/2, and their sum is exactly max. Two copies of max would leave
    // the range and must be rejected rather than wrapped. Under target 0 with tolerance max, max
    // plus 2 or plus 1 passes the upper bound, so only 2 + 1 = 3 fits.
    const Case cases[] = {
        {"halves of the largest target",
         {{1, max / 2}, {2, max / 2 + 1}},
         max,
         0,
         std::vector<int64_t>{2, 1}},
        {"a sum beyond the range overshoots", {{1, max}, {2, max}}, max, 0, std::nullopt},
        {"most negative target", {{1, min / 2}, {2, min / 2}}, min, 0, std::vector<int64_t>{1, 2}},
        {"huge tolerance", {{1, 1}, {2, 2}, {3, max}}, 0, max, std::vector<int64_t>{2, 1}},
    };
    for (const Case& c : cases) {
        const SubsetSumOutcome outcome = search(c.candidates, c.target, c.tolerance, 10);
        EXPECT_EQ(outcome.indices, c.expected) << c.name;
    }
}

TEST(FindBoundedSubsetSum, StopsAtTheDeadlineWithTheBestSoFar) {
    // Even amounts never meet an odd target exactly, so the search never stops
    // early: the two large ones are one cent off at once, and then ten of the
    // 38 small ones could make the sum in more ways than 20 ms can try.
    Candidates candidates{{100, 600'002}, {101, 405'000}};
    for (int64_t i = 0; i < 38; ++i) {
        candidates.emplace_back(i, 100'000 + 2 * i * 13);
    }
    const auto started = std::chrono::steady_clock::now();
    const SubsetSumOutcome outcome =
        ReconciliationEngine::findBoundedSubsetSum(candidates, 1'005'001, 1, 10, 20);
    const auto elapsed = std::chrono::steady_clock::now() - started;
    EXPECT_TRUE(outcome.timedOut);
    // Every amount is even and the target is odd, so no subset beats one cent off, and the first
    // pair found stays the answer after the timeout.
    EXPECT_EQ(outcome.indices, (std::vector<int64_t>{100, 101}));
    EXPECT_GE(elapsed, std::chrono::milliseconds(20));
}

// The deadline is asked every 64 nodes; the search ends at the first answer
// that it has passed, keeping the best subset found so far. 20 small even
// amounts under an odd target take far more than 64 nodes to search through.
TEST(FindBoundedSubsetSum, EndsAtTheDeadlineCheckThatSaysTimeIsUp) {
    Candidates candidates{{100, 600'002}, {101, 405'000}};
    for (int64_t i = 0; i < 20; ++i) {
        candidates.emplace_back(i, 100'000 + 2 * i * 13);
    }
    // The predicate reports time as up on its passAt-th call. The search must stop right there,
    // with no further calls, and keep the pair it found first.
    for (const int passAt : {1, 2, 50}) {
        int asked = 0;
        const SubsetSumOutcome outcome = reconciliation::findBoundedSubsetSum(
            candidates, 1'005'001, 1, 10, [&] { return ++asked == passAt; });
        EXPECT_TRUE(outcome.timedOut) << passAt;
        EXPECT_EQ(asked, passAt);
        EXPECT_EQ(outcome.indices, (std::vector<int64_t>{100, 101})) << passAt;
    }
    // A predicate that never reports time up lets the search finish. More than 50 calls shows that
    // the passAt values above were all reachable.
    int asked = 0;
    EXPECT_FALSE(reconciliation::findBoundedSubsetSum(candidates, 1'005'001, 1, 10, [&] {
                     return ++asked < 0;
                 }).timedOut);
    EXPECT_GT(asked, 50);
}

// The search exactly as first designed: no extra pruning, no clock. The
// engine's search may cut more, but must give the same answer on every
// instance this one finishes.
class PlainSearch {
  public:
    // Flips signs so the target is non-negative. Keeps only amounts that are positive after the
    // flip and no larger than target + tolerance. Sorts them largest first, and stable_sort keeps
    // equal amounts in caller order. suffix_[i] sums the candidates from i onward, ending in 0.
    // Example: for target -500, the amounts -300 and -200 become 300 and 200, while 300 becomes
    // -300 and is dropped.
    PlainSearch(const Candidates& input, int64_t target, int64_t tolerance, int64_t maxCount)
        : tolerance_(tolerance), maxCount_(maxCount) {
        const int64_t sign = target < 0 ? -1 : 1;
        target_ = sign * target;
        for (const auto& [id, amount] : input) {
            const int64_t normalised = sign * amount;
            if (normalised > 0 && normalised <= target_ + tolerance_) {
                candidates_.emplace_back(id, normalised);
            }
        }
        std::stable_sort(candidates_.begin(), candidates_.end(),
                         [](const auto& x, const auto& y) { return x.second > y.second; });
        suffix_.assign(candidates_.size() + 1, 0);
        for (std::size_t i = candidates_.size(); i-- > 0;) {
            suffix_[i] = suffix_[i + 1] + candidates_[i].second;
        }
    }

    // There is nothing to find with fewer than two candidates, or when all of them together stay
    // below target - tolerance.
    std::optional<std::vector<int64_t>> run() {
        if (candidates_.size() < 2 || suffix_[0] < target_ - tolerance_) {
            return std::nullopt;
        }
        dfs(0, 0);
        return best_;
    }

  private:
    // Depth-first search over subsets in sorted order, with path_ holding the chosen ids. A subset
    // replaces best_ only on a strictly smaller deviation, so among ties the first one found wins,
    // and a deviation of 0 ends the whole search.
    void dfs(std::size_t start, int64_t sum) {
        const int64_t lower = target_ - tolerance_;
        const int64_t upper = target_ + tolerance_;
        if (path_.size() >= 2) {
            const int64_t dev = std::abs(sum - target_);
            if (dev <= tolerance_ && dev < bestDeviation_) {
                bestDeviation_ = dev;
                best_ = path_;
            }
            if (dev == 0) {
                return;
            }
        }
        if (static_cast<int64_t>(path_.size()) >= maxCount_ || start >= candidates_.size()) {
            return;
        }
        if (suffix_[start] + sum < lower) {
            return;
        }
        // candidates_[start] is the largest amount left, so filling every free slot with it bounds
        // this branch. Example: with 2 slots left, sum 100, largest 150 and lower bound 500, 2 ×
        // 150 + 100 = 400 < 500, so the branch is cut.
        if ((maxCount_ - static_cast<int64_t>(path_.size())) * candidates_[start].second + sum < lower) {
            return;
        }
        std::optional<int64_t> previous;
        for (std::size_t i = start; i < candidates_.size(); ++i) {
            if (bestDeviation_ == 0) {
                return;
            }
            const int64_t amount = candidates_[i].second;
            // A second equal amount at the same depth would only repeat sums already explored, and
            // skipping it lets the earliest id stand for that value.
            if (previous == amount) {
                continue;
            }
            previous = amount;
            // Skips an amount that overshoots instead of ending the loop, because later and
            // smaller amounts may still fit.
            if (sum + amount > upper) {
                continue;
            }
            path_.push_back(candidates_[i].first);
            dfs(i + 1, sum + amount);
            path_.pop_back();
            if (bestDeviation_ == 0) {
                return;
            }
        }
    }

    int64_t target_ = 0;
    int64_t tolerance_;
    int64_t maxCount_;
    std::vector<std::pair<int64_t, int64_t>> candidates_;
    std::vector<int64_t> suffix_;
    std::vector<int64_t> path_;
    // Starts at the largest int64 so the first subset within tolerance is always taken.
    int64_t bestDeviation_ = std::numeric_limits<int64_t>::max();
    std::optional<std::vector<int64_t>> best_;
};

TEST(FindBoundedSubsetSum, AgreesWithThePlainSearchOnRandomInstances) {
    struct Shape {
        uint64_t seed;
        int instances;
        int maxCandidates;
        int64_t amountRange; // amounts drawn from [-range/4, range]
        int64_t maxTolerance;
    };
    // Small ranges make many equal amounts and exact sums; wide ones make near misses.
    const Shape shapes[] = {{1, 2000, 8, 20, 3}, {2, 2000, 12, 60, 10},      {3, 2000, 14, 1000, 40},
                            {4, 2000, 16, 9, 0}, {5, 2000, 10, 100000, 500}, {6, 150, 28, 5000, 20},
                            {7, 150, 26, 400, 2}};
    for (const Shape& shape : shapes) {
        std::mt19937_64 random(shape.seed);
        const auto draw = [&random](int64_t low, int64_t high) {
            return std::uniform_int_distribution<int64_t>(low, high)(random);
        };
        for (int instance = 0; instance < shape.instances; ++instance) {
            Candidates candidates;
            // Counts and maxCount both start at 0, so empty input and limits below two are
            // covered. Amounts and targets can be negative, so both sign branches are compared.
            const int64_t count = draw(0, shape.maxCandidates);
            for (int64_t id = 0; id < count; ++id) {
                candidates.emplace_back(id, draw(-shape.amountRange / 4, shape.amountRange));
            }
            const int64_t target = draw(-shape.amountRange / 2, 3 * shape.amountRange);
            const int64_t tolerance = draw(0, shape.maxTolerance);
            const int64_t maxCount = draw(0, 7);
            const SubsetSumOutcome outcome = search(candidates, target, tolerance, maxCount);
            // PlainSearch has no clock, so the comparison only means something if the engine
            // finished too.
            ASSERT_FALSE(outcome.timedOut);
            ASSERT_EQ(outcome.indices, PlainSearch(candidates, target, tolerance, maxCount).run())
                << "seed " << shape.seed << " instance " << instance;
        }
    }
}

TEST(FindBoundedSubsetSum, AgreesWithThePlainSearchOnLongSearches) {
    // Two dozen similar amounts and a target several of them could make: long
    // searches, most of them near misses, where the extra pruning cuts most.
    std::mt19937_64 random(8);
    const auto draw = [&random](int64_t low, int64_t high) {
        return std::uniform_int_distribution<int64_t>(low, high)(random);
    };
    for (int instance = 0; instance < 200; ++instance) {
        Candidates candidates;
        const int64_t count = draw(20, 26);
        for (int64_t id = 0; id < count; ++id) {
            // About one amount in ten is negative and dropped under the positive target. The rest
            // are even values from 1000 to 1400, so several of them are needed to make targets of
            // 4000 to 9000.
            candidates.emplace_back(id, draw(0, 9) == 0 ? -draw(1, 4000) : 2 * draw(500, 700));
        }
        const int64_t target = draw(4000, 9000);
        const int64_t tolerance = draw(0, 2);
        const int64_t maxCount = draw(5, 7);
        const SubsetSumOutcome outcome = search(candidates, target, tolerance, maxCount);
        ASSERT_FALSE(outcome.timedOut);
        ASSERT_EQ(outcome.indices, PlainSearch(candidates, target, tolerance, maxCount).run())
            << "instance " << instance;
    }
}

} // namespace
} // namespace tallyfold
