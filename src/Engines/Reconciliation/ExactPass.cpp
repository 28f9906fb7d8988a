#include "Engines/Reconciliation/ExactPass.h"

#include "Engines/Reconciliation/PairScoring.h"
#include "Engines/Reconciliation/PositionIndex.h"
#include "Models/Cancellation.h"
#include "Models/UnicodeText.h"

#include <algorithm>
#include <limits>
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

// Keeps the best-scoring candidate; of equal scores the earlier in input order.
void offerInInputOrder(std::optional<Hit>& best, std::size_t positionB, double score) {
    if (!best || score > best->score || (score == best->score && positionB < best->positionB)) {
        best = Hit{positionB, score};
    }
}

// The B rows of each amount, found with one hash lookup: the undated ones, then
// the dated ones by day, so that an A row reads only the rows of its date
// window even when thousands of rows share its amount.
class AmountIndex {
  public:
    struct Entry {
        std::size_t position;
        std::optional<int64_t> day;
    };
    struct Candidates {
        std::span<const Entry> undated;
        std::span<const Entry> dated;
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
        // Rows were added in input order, so a stable sort keeps that order under each day.
        for (auto& [amount, run] : runs_) {
            std::stable_sort(entries_.begin() + static_cast<std::ptrdiff_t>(run.begin),
                             entries_.begin() + static_cast<std::ptrdiff_t>(run.end),
                             [](const Entry& x, const Entry& y) {
                                 return !x.day || !y.day ? !x.day && y.day : *x.day < *y.day;
                             });
        }
    }

    // The rows with `amount` that pass the date window of a row on `day`: an
    // undated row on either side always passes.
    Candidates at(int64_t amount, std::optional<int64_t> day, int64_t tolerance) const {
        const auto it = runs_.find(amount);
        if (it == runs_.end()) {
            return {};
        }
        const std::span<const Entry> all =
            std::span(entries_).subspan(it->second.begin, it->second.end - it->second.begin);
        const auto firstDated =
            std::partition_point(all.begin(), all.end(), [](const Entry& e) { return !e.day.has_value(); });
        const std::span<const Entry> undated(all.begin(), firstDated);
        std::span<const Entry> dated(firstDated, all.end());
        if (day) {
            const int64_t low = subSaturating(*day, tolerance);
            const int64_t high = addSaturating(*day, tolerance);
            const auto from = std::partition_point(dated.begin(), dated.end(),
                                                   [low](const Entry& e) { return *e.day < low; });
            const auto to =
                std::partition_point(from, dated.end(), [high](const Entry& e) { return *e.day <= high; });
            dated = std::span<const Entry>(from, to);
        }
        return {undated, dated};
    }

  private:
    struct Run {
        std::size_t begin = 0;
        std::size_t end = 0;
    };
    std::vector<Entry> entries_;
    std::unordered_map<int64_t, Run> runs_;
};

// Candidates of one A row with their scores before the description part.
// The final best scores at least the highest of these, and a description adds
// at most maxDescriptionScore, so a candidate that falls short of that highest
// by more than that can never win, not even a tie: its description (the
// costly part) is never compared.
struct Scored {
    std::size_t positionB;
    double beforeDescription;
};

template <typename Offer>
std::optional<Hit> bestOf(const std::vector<Scored>& scored, const TransactionRecord& rowA,
                          const std::vector<TransactionRecord>& sourceB, Offer offer) {
    double highest = -std::numeric_limits<double>::infinity();
    for (const Scored& s : scored) {
        highest = std::max(highest, s.beforeDescription);
    }
    std::optional<Hit> best;
    for (const Scored& s : scored) {
        if (s.beforeDescription + maxDescriptionScore >= highest) {
            offer(best, s.positionB,
                  exactScoreWithDescription(s.beforeDescription, rowA, sourceB[s.positionB]));
        }
    }
    return best;
}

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
    std::optional<Hit> searchAmount(const TransactionRecord& rowA, int64_t amount) {
        scored_.clear();
        const AmountIndex::Candidates candidates =
            amountIndex_.at(amount, rowA.dayNumber, state_.settings.dateToleranceDays);
        for (const std::span<const AmountIndex::Entry> part : {candidates.undated, candidates.dated}) {
            for (const AmountIndex::Entry& entry : part) {
                if (!state_.usedB[entry.position]) {
                    scored_.push_back({entry.position,
                                       exactScoreBeforeDescription(rowA, state_.sourceB[entry.position], 0)});
                }
            }
        }
        return bestOf(scored_, rowA, state_.sourceB, offerInInputOrder);
    }

    // Nearby B rows whose amount lies within the amount tolerance; earlier days first.
    std::optional<Hit> searchTolerance(const TransactionRecord& rowA, int64_t key) {
        const int64_t day = *rowA.dayNumber;
        const int64_t days = state_.settings.dateToleranceDays;
        scored_.clear();
        for (const PositionIndex::Entry& entry :
             dayIndex_.between(subSaturating(day, days), addSaturating(day, days))) {
            const TransactionRecord& rowB = state_.sourceB[entry.position];
            const uint64_t diff = absoluteDifference(key, rowB.amountCents);
            if (state_.usedB[entry.position] ||
                diff > static_cast<uint64_t>(state_.settings.amountToleranceCents)) {
                continue;
            }
            scored_.push_back(
                {entry.position, exactScoreBeforeDescription(rowA, rowB, static_cast<int64_t>(diff))});
        }
        return bestOf(scored_, rowA, state_.sourceB, offer);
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
    std::vector<Scored> scored_; // reused for every search
    PositionIndex dayIndex_;     // only built when an amount tolerance is set
};

} // namespace

void runExactPass(RunState& state) {
    ExactPass(state).run();
}

} // namespace tallyfold::reconciliation
