#include "Engines/Reconciliation/ExactPass.h"

#include "Engines/Reconciliation/AmountRunTable.h"
#include "Engines/Reconciliation/PairScoring.h"
#include "Engines/Reconciliation/PositionIndex.h"
#include "Models/Cancellation.h"
#include "Models/UnicodeText.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <span>
#include <tuple>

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

    explicit AmountIndex(const std::vector<TransactionRecord>& rows) : runs_(0) {
        // Ordered by amount, then undated before dated, then by day, and in
        // input order under each: every amount's rows form one run. The keys
        // are sorted apart from the records, which are large.
        struct Key {
            int64_t amount;
            bool dated;
            int64_t day;
            std::size_t position;
        };
        std::vector<Key> keys;
        keys.reserve(rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            keys.push_back(
                {rows[i].amountCents, rows[i].dayNumber.has_value(), rows[i].dayNumber.value_or(0), i});
        }
        std::sort(keys.begin(), keys.end(), [](const Key& x, const Key& y) {
            return std::tie(x.amount, x.dated, x.day, x.position) <
                   std::tie(y.amount, y.dated, y.day, y.position);
        });
        entries_.reserve(keys.size());
        std::size_t runCount = 0;
        for (std::size_t k = 0; k < keys.size(); ++k) {
            entries_.push_back({keys[k].position, keys[k].dated ? std::optional(keys[k].day) : std::nullopt});
            runCount += k == 0 || keys[k].amount != keys[k - 1].amount ? 1u : 0u;
        }
        runs_ = AmountRunTable(runCount);
        for (std::size_t begin = 0; begin < keys.size();) {
            std::size_t end = begin + 1;
            while (end < keys.size() && keys[end].amount == keys[begin].amount) {
                ++end;
            }
            runs_.insert(keys[begin].amount, {begin, end});
            begin = end;
        }
    }

    // The rows with `amount` that pass the date window of a row on `day`: an
    // undated row on either side always passes.
    Candidates at(int64_t amount, std::optional<int64_t> day, int64_t tolerance) const {
        const AmountRunTable::Run* run = runs_.find(amount);
        if (run == nullptr) {
            return {};
        }
        const std::span<const Entry> all = std::span(entries_).subspan(run->begin, run->end - run->begin);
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
    std::vector<Entry> entries_;
    AmountRunTable runs_;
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
        state_.appendGroup(MatchKind::exactOneToOne, MatchStatus::matched, {positionA}, {hit->positionB}, 1.0,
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
