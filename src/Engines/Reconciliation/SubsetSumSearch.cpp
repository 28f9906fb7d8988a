#include "Engines/Reconciliation/SubsetSumSearch.h"

#include "Engines/Reconciliation/ReconciliationEngine.h"
#include "Models/SaturatingMath.h"

#include <algorithm>
#include <chrono>
#include <limits>

namespace tallyfold {
namespace {

using Clock = std::chrono::steady_clock;
constexpr uint64_t unbounded = std::numeric_limits<uint64_t>::max();

uint64_t addCapped(uint64_t a, uint64_t b) {
    return b > unbounded - a ? unbounded : a + b;
}

Clock::time_point deadlineAfter(int64_t timeoutMs) {
    const Clock::time_point now = Clock::now();
    const auto room = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::time_point::max() - now);
    return timeoutMs >= room.count() ? Clock::time_point::max() : now + std::chrono::milliseconds(timeoutMs);
}

struct Candidate {
    int64_t id;
    uint64_t amount; // after sign normalisation, so always above 0
};

// Depth-first branch and bound over candidates sorted by falling amount.
// Amounts are magnitudes and every path sum stays at or below the upper bound,
// so all arithmetic is exact in unsigned 64 bits; only the pruning bounds cap.
//
// Beyond the plain remaining-sum bounds it prunes with the sum of the largest
// amounts that still fit in the free slots, stops a level's loop once that
// bound falls short, and of the children that can have no children of their
// own judges only the two that can win. All of these skip only paths that cannot become the best, so
// every improvement the plain search would make is made in the same order, and
// its answer is the same whenever it finishes before the deadline.
class SubsetSearch {
    using Iterator = std::vector<Candidate>::const_iterator;

  public:
    SubsetSearch(std::vector<Candidate> sorted, uint64_t target, uint64_t tolerance, int64_t maxCount)
        : candidates_(std::move(sorted)), target_(target), tolerance_(tolerance),
          lower_(target > tolerance ? target - tolerance : 0), upper_(target + tolerance),
          maxCount_(static_cast<std::size_t>(maxCount)), prefix_(candidates_.size() + 1, 0) {
        for (std::size_t i = 0; i < candidates_.size(); ++i) {
            prefix_[i + 1] = addCapped(prefix_[i], candidates_[i].amount);
        }
        path_.reserve(maxCount_);
    }

    // Whether all candidates together fall short of the lower bound.
    bool unreachable() const { return prefix_.back() < lower_; }

    SubsetSumOutcome run(const reconciliation::DeadlineCheck& pastDeadline) {
        pastDeadline_ = &pastDeadline;
        search(0, 0);
        return {std::move(best_), timedOut_};
    }

  private:
    // The largest sum `slots` candidates from position `start` on can add.
    uint64_t reach(std::size_t start, std::size_t slots) const {
        const std::size_t end = start + std::min(slots, candidates_.size() - start);
        return prefix_[end] == unbounded ? unbounded : prefix_[end] - prefix_[start];
    }

    bool finished() const { return timedOut_ || bestDeviation_ == 0; }

    // Keeps the current path as the best when it deviates less than any before;
    // true when it meets the target exactly, which ends the search.
    bool judge(uint64_t sum) {
        const uint64_t deviation = sum >= target_ ? sum - target_ : target_ - sum;
        if (deviation <= tolerance_ && deviation < bestDeviation_) {
            bestDeviation_ = deviation;
            best_ = path_;
        }
        return deviation == 0;
    }

    bool judgeWith(const Candidate& candidate, uint64_t sum) {
        path_.push_back(candidate.id);
        const bool exact = judge(sum + candidate.amount);
        path_.pop_back();
        return exact;
    }

    // Judges children [first, last) that are leaves: their own children cannot
    // fit. Their sums fall with the amounts, so their deviations fall until the
    // sums cross the target and rise after it: only the two children at the
    // crossing can become the best, the one above the target first, just as the
    // loop would meet them. True when one meets the target exactly.
    bool judgeLeaves(Iterator first, Iterator last, uint64_t sum) {
        const uint64_t gap = target_ > sum ? target_ - sum : 0;
        const auto below =
            std::partition_point(first, last, [gap](const Candidate& c) { return c.amount >= gap; });
        if (below != first) {
            // Of a run of equal amounts the loop tries only the first.
            const uint64_t amount = std::prev(below)->amount;
            const auto above = std::partition_point(
                first, below, [amount](const Candidate& c) { return c.amount > amount; });
            if (judgeWith(*above, sum)) {
                return true;
            }
        }
        return below != last && judgeWith(*below, sum);
    }

    void search(std::size_t start, uint64_t sum) {
        if (timedOut_) {
            return;
        }
        if (++nodes_ % 64 == 0 && (*pastDeadline_)()) {
            timedOut_ = true;
            return;
        }
        if (path_.size() >= 2 && judge(sum)) {
            return;
        }
        if (path_.size() >= maxCount_ || start >= candidates_.size()) {
            return;
        }
        const std::size_t slots = maxCount_ - path_.size();
        // Amounts fall, so the first candidate that fits is found by bisection;
        // an amount that overshoots at this level also overshoots for every equal one.
        const uint64_t room = upper_ - sum;
        const Iterator fitting =
            std::partition_point(candidates_.cbegin() + static_cast<std::ptrdiff_t>(start),
                                 candidates_.cend(), [room](const Candidate& c) { return c.amount > room; });
        if (fitting == candidates_.cend()) {
            return;
        }
        // A child is a leaf when it takes the last slot, or when not even the
        // smallest amount fits beside it; equal amounts share that fate.
        const uint64_t leafAbove = room - candidates_.back().amount;
        const Iterator inner =
            slots == 1 ? candidates_.cend()
                       : std::partition_point(fitting, candidates_.cend(), [leafAbove](const Candidate& c) {
                             return c.amount > leafAbove;
                         });
        // A single amount is never judged, so leaves under the root count for nothing.
        if (!path_.empty() && judgeLeaves(fitting, inner, sum)) {
            return;
        }
        std::optional<uint64_t> previous;
        for (auto i = static_cast<std::size_t>(inner - candidates_.cbegin()); i < candidates_.size(); ++i) {
            if (finished() || addCapped(sum, reach(i, slots)) < lower_) {
                return;
            }
            const uint64_t amount = candidates_[i].amount;
            if (amount == previous) {
                continue;
            }
            previous = amount;
            path_.push_back(candidates_[i].id);
            search(i + 1, sum + amount);
            path_.pop_back();
        }
    }

    std::vector<Candidate> candidates_;
    uint64_t target_;
    uint64_t tolerance_;
    uint64_t lower_;
    uint64_t upper_;
    std::size_t maxCount_;
    std::vector<uint64_t> prefix_; // capped sums of the first i amounts
    const reconciliation::DeadlineCheck* pastDeadline_ = nullptr;
    uint64_t nodes_ = 0;
    bool timedOut_ = false;
    uint64_t bestDeviation_ = unbounded;
    std::optional<std::vector<int64_t>> best_;
    std::vector<int64_t> path_;
};

} // namespace

SubsetSumOutcome
ReconciliationEngine::findBoundedSubsetSum(const std::vector<std::pair<int64_t, int64_t>>& candidates,
                                           int64_t target, int64_t tolerance, int64_t maxCount,
                                           int64_t timeoutMs) {
    const Clock::time_point deadline = deadlineAfter(timeoutMs);
    return reconciliation::findBoundedSubsetSum(candidates, target, tolerance, maxCount,
                                                [deadline] { return Clock::now() >= deadline; });
}

namespace reconciliation {

SubsetSumOutcome findBoundedSubsetSum(const std::vector<std::pair<int64_t, int64_t>>& candidates,
                                      int64_t target, int64_t tolerance, int64_t maxCount,
                                      const DeadlineCheck& pastDeadline) {
    // A negative tolerance admits no deviation at all, and fewer than two slots no subset.
    if (tolerance < 0 || maxCount < 2) {
        return {};
    }
    // A negative target and its negative candidates are searched as magnitudes.
    const bool negative = target < 0;
    const uint64_t normalisedTarget = magnitude(target);
    const uint64_t tol = static_cast<uint64_t>(tolerance);
    const uint64_t upper = normalisedTarget + tol;

    std::vector<Candidate> kept;
    kept.reserve(candidates.size());
    for (const auto& [id, amount] : candidates) {
        const bool sameSign = negative ? amount < 0 : amount > 0;
        if (sameSign && magnitude(amount) <= upper) {
            kept.push_back({id, magnitude(amount)});
        }
    }
    if (kept.size() < 2) {
        return {};
    }
    std::stable_sort(kept.begin(), kept.end(),
                     [](const Candidate& x, const Candidate& y) { return x.amount > y.amount; });
    const std::size_t slots = std::min<uint64_t>(static_cast<uint64_t>(maxCount), kept.size());
    SubsetSearch search(std::move(kept), normalisedTarget, tol, static_cast<int64_t>(slots));
    if (search.unreachable()) {
        return {};
    }
    return search.run(pastDeadline);
}

} // namespace reconciliation

} // namespace tallyfold
