#include "Engines/Reconciliation/PositionIndex.h"
#include "Engines/Reconciliation/ReconciliationEngine.h"
#include "Engines/Reconciliation/ReconciliationRun.h"
#include "Models/Cancellation.h"
#include "Models/CentsFormatter.h"

#include <algorithm>

namespace tallyfold::reconciliation {
namespace {

// The search sees at most this many candidates per anchor.
constexpr std::size_t maxCandidates = 40;

struct Candidate {
    std::size_t position;
    int64_t amount;
};

// Whether a row's amount may be part of a batch for `target`: the same sign,
// and a magnitude strictly below the target's plus the tolerance.
bool fitsTarget(int64_t amount, int64_t target, int64_t tolerance) {
    const bool sameSign = (amount > 0 && target > 0) || (amount < 0 && target < 0);
    // Both sides stay below 2^64, so the bound needs no saturation.
    return sameSign && magnitude(amount) < magnitude(target) + static_cast<uint64_t>(tolerance);
}

std::vector<std::pair<int64_t, int64_t>> searchInput(const std::vector<Candidate>& candidates) {
    std::vector<std::pair<int64_t, int64_t>> out;
    out.reserve(candidates.size());
    for (const Candidate& c : candidates) {
        out.emplace_back(static_cast<int64_t>(c.position), c.amount);
    }
    return out;
}

// The linked rows by day (an undated row counting as day 0), then by row index.
std::vector<TransactionRecord> sortedRows(const std::vector<TransactionRecord>& source,
                                          const std::vector<int64_t>& positions) {
    std::vector<TransactionRecord> rows;
    rows.reserve(positions.size());
    for (const int64_t position : positions) {
        rows.push_back(source[static_cast<std::size_t>(position)]);
    }
    std::stable_sort(rows.begin(), rows.end(), [](const TransactionRecord& x, const TransactionRecord& y) {
        const int64_t dayX = x.dayNumber.value_or(0);
        const int64_t dayY = y.dayNumber.value_or(0);
        return dayX != dayY ? dayX < dayY : x.rowIndex < y.rowIndex;
    });
    return rows;
}

// "Exact sum", or "Tol " with the signed difference of the batch from its target.
std::string sumReason(int64_t diff) {
    return diff == 0 ? std::string("Exact sum") : "Tol " + CentsFormatter::format(diff, "$", true);
}

class BatchingPasses {
  public:
    explicit BatchingPasses(RunState& state)
        : state_(state), datedA_(state.sourceA.size(), [&](std::size_t i) -> std::optional<int64_t> {
              return state.usedA[i] ? std::nullopt : state.sourceA[i].dayNumber;
          }) {
        for (std::size_t i = 0; i < state.sourceA.size(); ++i) {
            if (!state.usedA[i] && !state.sourceA[i].dayNumber) {
                undatedA_.push_back(i);
            }
        }
    }

    void runSeveralToOne() {
        forEachAnchor(state_.usedB, [this](std::size_t anchor) { batchPayout(anchor); });
    }

    void runOneToSeveral() {
        const PositionIndex datedB(state_.sourceB.size(), [&](std::size_t i) -> std::optional<int64_t> {
            return state_.usedB[i] ? std::nullopt : state_.sourceB[i].dayNumber;
        });
        forEachAnchor(state_.usedA, [&](std::size_t anchor) { splitCharge(anchor, datedB); });
    }

  private:
    // Visits the rows that are free when a pass starts, in input order,
    // checking for cancellation at every 64th anchor, the first included.
    template <typename Body> void forEachAnchor(const std::vector<bool>& used, Body body) const {
        std::vector<std::size_t> anchors;
        for (std::size_t i = 0; i < used.size(); ++i) {
            if (!used[i]) {
                anchors.push_back(i);
            }
        }
        for (std::size_t k = 0; k < anchors.size(); ++k) {
            if (k % 64 == 0) {
                throwIfCancelled(state_.stop);
            }
            body(anchors[k]);
        }
    }

    // Several A rows paid out as one B row.
    void batchPayout(std::size_t anchor) {
        const TransactionRecord& rowB = state_.sourceB[anchor];
        if (rowB.amountCents == 0) {
            return;
        }
        std::vector<Candidate> candidates = chargesNear(rowB);
        if (candidates.size() < 2) {
            return;
        }
        if (candidates.size() > maxCandidates) {
            keepNearestLargest(candidates, rowB.dayNumber.value_or(0));
        }
        const std::optional<std::vector<int64_t>> chosen = search(candidates, rowB.amountCents);
        if (!chosen) {
            return;
        }
        state_.usedB[anchor] = true;
        int64_t sum = 0;
        bool anyFee = false;
        for (const int64_t position : *chosen) {
            const TransactionRecord& rowA = state_.sourceA[static_cast<std::size_t>(position)];
            state_.usedA[static_cast<std::size_t>(position)] = true;
            sum = addSaturating(sum, state_.keyAmount(rowA));
            anyFee = anyFee || rowA.feeCents != 0;
        }
        const int64_t diff = subSaturating(sum, rowB.amountCents);
        std::vector<std::string> reasons{std::to_string(chosen->size()) + "-to-1 batch"};
        if (state_.settings.includeFeeAdjustment && anyFee) {
            reasons.emplace_back("Net of fees");
        }
        reasons.push_back(sumReason(diff));
        state_.appendGroup(MatchKind::batchedOneToN, MatchStatus::matched,
                           sortedRows(state_.sourceA, *chosen), {rowB}, diff == 0 ? 0.98 : 0.94,
                           std::move(reasons));
    }

    // One A row settled as several B rows.
    void splitCharge(std::size_t anchor, const PositionIndex& datedB) {
        const TransactionRecord& rowA = state_.sourceA[anchor];
        const int64_t target = state_.keyAmount(rowA);
        if (target == 0 || !rowA.dayNumber) {
            return;
        }
        std::vector<Candidate> candidates;
        for (const PositionIndex::Entry& entry :
             datedB.between(daysBefore(*rowA.dayNumber), daysAfter(*rowA.dayNumber))) {
            const int64_t amount = state_.sourceB[entry.position].amountCents;
            if (!state_.usedB[entry.position] && fitsTarget(amount, target, tolerance())) {
                candidates.push_back({entry.position, amount});
                // Collection runs from the earliest day, so the first ones are the ones kept.
                if (candidates.size() == maxCandidates) {
                    break;
                }
            }
        }
        if (candidates.size() < 2) {
            return;
        }
        const std::optional<std::vector<int64_t>> chosen = search(candidates, target);
        if (!chosen) {
            return;
        }
        state_.usedA[anchor] = true;
        int64_t sum = 0;
        for (const int64_t position : *chosen) {
            state_.usedB[static_cast<std::size_t>(position)] = true;
            sum = addSaturating(sum, state_.sourceB[static_cast<std::size_t>(position)].amountCents);
        }
        std::vector<std::string> reasons{"1-to-" + std::to_string(chosen->size()) + " split",
                                         sumReason(subSaturating(sum, target))};
        state_.appendGroup(MatchKind::batchedOneToN, MatchStatus::matched, {rowA},
                           sortedRows(state_.sourceB, *chosen), 0.96, std::move(reasons));
    }

    int64_t tolerance() const { return state_.settings.amountToleranceCents; }
    int64_t daysBefore(int64_t day) const { return subSaturating(day, state_.settings.dateToleranceDays); }
    int64_t daysAfter(int64_t day) const { return addSaturating(day, state_.settings.dateToleranceDays); }

    // Free A rows near a B anchor, in collection order: dated anchors take the
    // dated rows of the nearby days, undated anchors only the undated rows.
    std::vector<Candidate> chargesNear(const TransactionRecord& rowB) const {
        std::vector<Candidate> out;
        const auto consider = [&](std::size_t position) {
            const int64_t key = state_.keyAmount(state_.sourceA[position]);
            if (!state_.usedA[position] && fitsTarget(key, rowB.amountCents, tolerance())) {
                out.push_back({position, key});
            }
        };
        if (rowB.dayNumber) {
            for (const PositionIndex::Entry& entry :
                 datedA_.between(daysBefore(*rowB.dayNumber), daysAfter(*rowB.dayNumber))) {
                consider(entry.position);
            }
        } else {
            for (const std::size_t position : undatedA_) {
                consider(position);
            }
        }
        return out;
    }

    // Keeps the 40 candidates nearest to the anchor's day, larger amounts first
    // on equal distance, collection order breaking the remaining ties.
    void keepNearestLargest(std::vector<Candidate>& candidates, int64_t anchorDay) const {
        const auto distance = [&](const Candidate& c) {
            return absoluteDifference(state_.sourceA[c.position].dayNumber.value_or(anchorDay), anchorDay);
        };
        std::vector<std::size_t> order(candidates.size());
        for (std::size_t i = 0; i < order.size(); ++i) {
            order[i] = i;
        }
        std::partial_sort(order.begin(), order.begin() + maxCandidates, order.end(),
                          [&](std::size_t x, std::size_t y) {
                              const uint64_t dx = distance(candidates[x]);
                              const uint64_t dy = distance(candidates[y]);
                              if (dx != dy) {
                                  return dx < dy;
                              }
                              const uint64_t mx = magnitude(candidates[x].amount);
                              const uint64_t my = magnitude(candidates[y].amount);
                              return mx != my ? mx > my : x < y;
                          });
        std::vector<Candidate> kept;
        kept.reserve(maxCandidates);
        for (std::size_t i = 0; i < maxCandidates; ++i) {
            kept.push_back(candidates[order[i]]);
        }
        candidates = std::move(kept);
    }

    std::optional<std::vector<int64_t>> search(const std::vector<Candidate>& candidates, int64_t target) {
        SubsetSumOutcome outcome = ReconciliationEngine::findBoundedSubsetSum(
            searchInput(candidates), target, tolerance(), state_.settings.maxBatchSize,
            state_.settings.batchTimeoutMs);
        if (outcome.timedOut) {
            ++state_.subsetSumTimeouts;
        }
        return std::move(outcome.indices);
    }

    RunState& state_;
    PositionIndex datedA_;
    std::vector<std::size_t> undatedA_;
};

} // namespace

void runBatchingPasses(RunState& state) {
    BatchingPasses passes(state);
    passes.runSeveralToOne();
    passes.runOneToSeveral();
}

} // namespace tallyfold::reconciliation
