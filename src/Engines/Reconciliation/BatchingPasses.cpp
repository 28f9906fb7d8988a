#include "Engines/Reconciliation/BatchingPasses.h"

#include "Engines/Reconciliation/ChargeCandidates.h"
#include "Engines/Reconciliation/PositionIndex.h"
#include "Engines/Reconciliation/ReconciliationEngine.h"
#include "Engines/Reconciliation/ReconciliationRun.h"
#include "Models/Cancellation.h"
#include "Models/CentsFormatter.h"

#include <algorithm>
#include <span>

namespace tallyfold::reconciliation {
namespace {

std::vector<std::pair<int64_t, int64_t>> searchInput(const std::vector<BatchCandidate>& candidates) {
    std::vector<std::pair<int64_t, int64_t>> out;
    out.reserve(candidates.size());
    for (const BatchCandidate& c : candidates) {
        out.emplace_back(static_cast<int64_t>(c.position), c.amount);
    }
    return out;
}

// The linked rows by day (an undated row counting as day 0), then by row index.
std::vector<std::size_t> sortedRows(const std::vector<TransactionRecord>& source,
                                    const std::vector<int64_t>& chosen) {
    std::vector<std::size_t> positions;
    positions.reserve(chosen.size());
    for (const int64_t position : chosen) {
        positions.push_back(static_cast<std::size_t>(position));
    }
    std::stable_sort(positions.begin(), positions.end(), [&source](std::size_t i, std::size_t j) {
        const TransactionRecord& x = source[i];
        const TransactionRecord& y = source[j];
        const int64_t dayX = x.dayNumber.value_or(0);
        const int64_t dayY = y.dayNumber.value_or(0);
        return dayX != dayY ? dayX < dayY : x.rowIndex < y.rowIndex;
    });
    return positions;
}

// "Exact sum", or "Tol " with the signed difference of the batch from its target.
std::string sumReason(int64_t diff) {
    return diff == 0 ? std::string("Exact sum") : "Tol " + CentsFormatter::format(diff, "$", true);
}

// The dated B rows of one sign that are free when the one-to-several pass
// starts, by day and then input order, each with its amount. A charge is only
// split over rows of its own sign, so its scan skips the others unread, and it
// reads no record.
class SettlementRows {
  public:
    struct Entry {
        int64_t key; // the day
        std::size_t position;
        int64_t amount;
    };

    template <typename HasSign> SettlementRows(const RunState& state, HasSign hasSign) {
        for (std::size_t i = 0; i < state.sourceB.size(); ++i) {
            const TransactionRecord& row = state.sourceB[i];
            if (!state.usedB[i] && row.dayNumber && hasSign(row.amountCents)) {
                entries_.push_back({*row.dayNumber, i, row.amountCents});
            }
        }
        // Positions were added in ascending order, so a stable sort keeps them so under each day.
        std::stable_sort(entries_.begin(), entries_.end(),
                         [](const Entry& x, const Entry& y) { return x.key < y.key; });
    }

    // The rows whose day lies in [low, high]; none when low > high.
    std::span<const Entry> between(int64_t low, int64_t high) const {
        return entriesBetween(entries_, low, high);
    }

  private:
    std::vector<Entry> entries_;
};

class BatchingPasses {
  public:
    explicit BatchingPasses(RunState& state) : state_(state), charges_(state) {}

    // The groups found, their records taken on the pool.
    void appendPlannedGroups() {
        state_.appendGroupsMadeBy(planned_.size(), [this](std::size_t i) {
            RunState::PlannedGroup& group = planned_[i];
            return state_.takeGroup(group.kind, group.status, group.positionsA, group.positionsB,
                                    group.confidence, std::move(group.reasons));
        });
        planned_.clear();
    }

    void runSeveralToOne() {
        forEachAnchor(state_.usedB, [this](std::size_t anchor) { batchPayout(anchor); });
    }

    void runOneToSeveral() {
        const SettlementRows positiveB(state_, [](int64_t amount) { return amount > 0; });
        const SettlementRows negativeB(state_, [](int64_t amount) { return amount < 0; });
        forEachAnchor(state_.usedA, [&](std::size_t anchor) {
            splitCharge(anchor, state_.keyAmount(state_.sourceA[anchor]) > 0 ? positiveB : negativeB);
        });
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
        const std::vector<BatchCandidate> candidates = charges_.collect(rowB);
        if (candidates.size() < 2) {
            return;
        }
        const std::optional<std::vector<int64_t>> chosen = search(candidates, rowB.amountCents);
        if (!chosen) {
            return;
        }
        int64_t sum = 0;
        bool anyFee = false;
        for (const int64_t position : *chosen) {
            const TransactionRecord& rowA = state_.sourceA[static_cast<std::size_t>(position)];
            sum = addSaturating(sum, state_.keyAmount(rowA));
            anyFee = anyFee || rowA.feeCents != 0;
        }
        const int64_t diff = subSaturating(sum, rowB.amountCents);
        std::vector<std::string> reasons{std::to_string(chosen->size()) + "-to-1 batch"};
        if (state_.settings.includeFeeAdjustment && anyFee) {
            reasons.emplace_back("Net of fees");
        }
        reasons.push_back(sumReason(diff));
        planned_.push_back(state_.planGroup(MatchKind::batchedOneToN, MatchStatus::matched,
                                            sortedRows(state_.sourceA, *chosen), {anchor},
                                            diff == 0 ? 0.98 : 0.94, std::move(reasons)));
    }

    // One A row settled as several B rows of its sign.
    void splitCharge(std::size_t anchor, const SettlementRows& rowsB) {
        const TransactionRecord& rowA = state_.sourceA[anchor];
        const int64_t target = state_.keyAmount(rowA);
        if (target == 0 || !rowA.dayNumber) {
            return;
        }
        std::vector<BatchCandidate> candidates;
        for (const SettlementRows::Entry& entry :
             rowsB.between(daysBefore(*rowA.dayNumber), daysAfter(*rowA.dayNumber))) {
            if (fitsTarget(entry.amount, target, tolerance()) && !state_.usedB[entry.position]) {
                candidates.push_back({entry.position, entry.amount});
                // Collection runs from the earliest day, so the first ones are the ones kept.
                if (candidates.size() == maxBatchCandidates) {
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
        int64_t sum = 0;
        for (const int64_t position : *chosen) {
            sum = addSaturating(sum, state_.sourceB[static_cast<std::size_t>(position)].amountCents);
        }
        std::vector<std::string> reasons{"1-to-" + std::to_string(chosen->size()) + " split",
                                         sumReason(subSaturating(sum, target))};
        planned_.push_back(state_.planGroup(MatchKind::batchedOneToN, MatchStatus::matched, {anchor},
                                            sortedRows(state_.sourceB, *chosen), 0.96, std::move(reasons)));
    }

    int64_t tolerance() const { return state_.settings.amountToleranceCents; }
    int64_t daysBefore(int64_t day) const { return subSaturating(day, state_.settings.dateToleranceDays); }
    int64_t daysAfter(int64_t day) const { return addSaturating(day, state_.settings.dateToleranceDays); }

    std::optional<std::vector<int64_t>> search(const std::vector<BatchCandidate>& candidates,
                                               int64_t target) {
        SubsetSumOutcome outcome = ReconciliationEngine::findBoundedSubsetSum(
            searchInput(candidates), target, tolerance(), state_.settings.maxBatchSize,
            state_.settings.batchTimeoutMs);
        if (outcome.timedOut) {
            ++state_.subsetSumTimeouts;
        }
        return std::move(outcome.indices);
    }

    RunState& state_;
    ChargeCandidates charges_;
    std::vector<RunState::PlannedGroup> planned_; // in the order found
};

} // namespace

void runBatchingPasses(RunState& state) {
    BatchingPasses passes(state);
    passes.runSeveralToOne();
    passes.runOneToSeveral();
    passes.appendPlannedGroups();
}

} // namespace tallyfold::reconciliation
