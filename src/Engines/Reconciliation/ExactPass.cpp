#include "Engines/Reconciliation/PositionIndex.h"
#include "Engines/Reconciliation/ReconciliationEngine.h"
#include "Engines/Reconciliation/ReconciliationRun.h"
#include "Models/Cancellation.h"
#include "Models/UnicodeText.h"

#include <optional>
#include <span>
#include <unordered_map>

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

bool withinDays(std::optional<int64_t> dayA, std::optional<int64_t> dayB, int64_t tolerance) {
    return !dayA || !dayB || absoluteDifference(*dayA, *dayB) <= static_cast<uint64_t>(tolerance);
}

// The B rows of each amount in input order, found with one hash lookup, each
// with its day so that the date window is tested without reading the record.
class AmountIndex {
  public:
    struct Entry {
        std::size_t position;
        std::optional<int64_t> day;
    };

    explicit AmountIndex(const std::vector<TransactionRecord>& rows) {
        // First count the rows of each amount, then give each amount its run.
        runs_.reserve(rows.size());
        for (const TransactionRecord& row : rows) {
            ++runs_[row.amountCents].end;
        }
        std::size_t offset = 0;
        for (auto& [amount, run] : runs_) {
            run.begin = offset;
            offset += run.end;
            run.end = run.begin;
        }
        entries_.resize(rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            Run& run = runs_[rows[i].amountCents];
            entries_[run.end++] = {i, rows[i].dayNumber};
        }
    }

    std::span<const Entry> at(int64_t amount) const {
        const auto it = runs_.find(amount);
        if (it == runs_.end()) {
            return {};
        }
        return std::span(entries_).subspan(it->second.begin, it->second.end - it->second.begin);
    }

  private:
    struct Run {
        std::size_t begin = 0;
        std::size_t end = 0;
    };
    std::vector<Entry> entries_;
    std::unordered_map<int64_t, Run> runs_;
};

class ExactPass {
  public:
    explicit ExactPass(RunState& state)
        : state_(state), amountIndex_(state.sourceB),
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
        for (const AmountIndex::Entry& entry : amountIndex_.at(amount)) {
            if (state_.usedB[entry.position] ||
                !withinDays(rowA.dayNumber, entry.day, state_.settings.dateToleranceDays)) {
                continue;
            }
            offer(best, entry.position,
                  ReconciliationEngine::scoreExactPair(rowA, state_.sourceB[entry.position], 0));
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
    AmountIndex amountIndex_;
    PositionIndex dayIndex_; // only built when an amount tolerance is set
};

} // namespace

void runExactPass(RunState& state) {
    ExactPass(state).run();
}

} // namespace tallyfold::reconciliation
