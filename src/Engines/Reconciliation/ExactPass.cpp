#include "Engines/Reconciliation/PositionIndex.h"
#include "Engines/Reconciliation/ReconciliationEngine.h"
#include "Engines/Reconciliation/ReconciliationRun.h"
#include "Models/Cancellation.h"
#include "Models/UnicodeText.h"

#include <optional>

namespace tallyfold::reconciliation {
namespace {

struct Hit {
    std::size_t positionB;
    double score;
};

// Keeps the best-scoring candidate; of equal scores the first offered stays.
void offer(std::optional<Hit>& best, std::size_t positionB, double score) {
    if (!best || score > best->score) {
        best = Hit{positionB, score};
    }
}

bool withinDays(const TransactionRecord& a, const TransactionRecord& b, int64_t tolerance) {
    return !a.dayNumber || !b.dayNumber ||
           absoluteDifference(*a.dayNumber, *b.dayNumber) <= static_cast<uint64_t>(tolerance);
}

class ExactPass {
  public:
    explicit ExactPass(RunState& state)
        : state_(state),
          amountIndex_(state.sourceB.size(), [&](std::size_t i) { return state.sourceB[i].amountCents; }),
          dayIndex_(state.settings.amountToleranceCents > 0 ? state.sourceB.size() : 0,
                    [&](std::size_t i) { return state.sourceB[i].dayNumber; }) {}

    void run() {
        for (std::size_t i = 0; i < state_.sourceA.size(); ++i) {
            if (i % 2048 == 0) {
                throwIfCancelled(state_.stop);
            }
            matchRow(i);
        }
    }

  private:
    std::optional<Hit> searchAmount(const TransactionRecord& rowA, int64_t amount) const {
        std::optional<Hit> best;
        for (const PositionIndex::Entry& entry : amountIndex_.at(amount)) {
            const TransactionRecord& rowB = state_.sourceB[entry.position];
            if (state_.usedB[entry.position] || !withinDays(rowA, rowB, state_.settings.dateToleranceDays)) {
                continue;
            }
            offer(best, entry.position, ReconciliationEngine::scoreExactPair(rowA, rowB, 0));
        }
        return best;
    }

    // Nearby B rows whose amount lies within the amount tolerance; earlier days first.
    std::optional<Hit> searchTolerance(const TransactionRecord& rowA, int64_t key) const {
        const int64_t day = *rowA.dayNumber;
        const int64_t days = state_.settings.dateToleranceDays;
        std::optional<Hit> best;
        for (const PositionIndex::Entry& entry :
             dayIndex_.between(subSaturating(day, days), addSaturating(day, days))) {
            const TransactionRecord& rowB = state_.sourceB[entry.position];
            const uint64_t diff = absoluteDifference(key, rowB.amountCents);
            if (state_.usedB[entry.position] ||
                diff > static_cast<uint64_t>(state_.settings.amountToleranceCents)) {
                continue;
            }
            offer(best, entry.position,
                  ReconciliationEngine::scoreExactPair(rowA, rowB, static_cast<int64_t>(diff)));
        }
        return best;
    }

    void matchRow(std::size_t positionA) {
        const TransactionRecord& rowA = state_.sourceA[positionA];
        const int64_t key = state_.keyAmount(rowA);
        const bool netAdjusted = state_.settings.includeFeeAdjustment && rowA.feeCents != 0;

        bool fromGross = false;
        std::optional<Hit> hit = searchAmount(rowA, key);
        if (!hit && netAdjusted) {
            hit = searchAmount(rowA, rowA.amountCents);
            fromGross = hit.has_value();
        }
        if (!hit && state_.settings.amountToleranceCents > 0 && rowA.dayNumber) {
            hit = searchTolerance(rowA, key);
        }
        if (!hit) {
            return;
        }

        const TransactionRecord& rowB = state_.sourceB[hit->positionB];
        state_.usedA[positionA] = true;
        state_.usedB[hit->positionB] = true;
        std::vector<std::string> reasons;
        reasons.emplace_back(netAdjusted && !fromGross ? "Net after fees" : "Exact cents");
        if (rowA.dayNumber && rowB.dayNumber) {
            const int64_t drift = subSaturating(*rowB.dayNumber, *rowA.dayNumber);
            reasons.push_back(drift == 0 ? std::string("Same day") : "Date " + signedDays(drift));
        }
        if (!rowA.reference.empty() && !rowB.reference.empty() &&
            unicode::equalsIgnoringCase(rowA.reference, rowB.reference)) {
            reasons.emplace_back("Ref match");
        }
        state_.appendGroup(MatchKind::exactOneToOne, MatchStatus::matched, {rowA}, {rowB}, 1.0,
                           std::move(reasons));
    }

    RunState& state_;
    PositionIndex amountIndex_;
    PositionIndex dayIndex_; // only built when an amount tolerance is set
};

} // namespace

void runExactPass(RunState& state) {
    ExactPass(state).run();
}

} // namespace tallyfold::reconciliation
