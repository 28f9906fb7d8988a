#include "Engines/Reconciliation/ExactPass.h"

#include "Engines/Reconciliation/AmountIndex.h"
#include "Engines/Reconciliation/PairScoring.h"
#include "Engines/Reconciliation/PositionIndex.h"
#include "Models/Cancellation.h"
#include "Platform/WorkPool.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <span>

namespace tallyfold::reconciliation {
namespace {

struct Hit {
    std::size_t positionB;
    double score;
    ReferenceRelation reference;
};

// Keeps the best-scoring candidate; of equal scores the first offered stays.
void offer(std::optional<Hit>& best, const Hit& hit) {
    if (!best || hit.score > best->score) {
        best = hit;
    }
}

// Keeps the best-scoring candidate; of equal scores the earlier in input order.
void offerInInputOrder(std::optional<Hit>& best, const Hit& hit) {
    if (!best || hit.score > best->score || (hit.score == best->score && hit.positionB < best->positionB)) {
        best = hit;
    }
}

// Candidates of one A row with their scores before the description part.
// The final best scores at least the highest of these, and a description adds
// at most maxDescriptionScore, so a candidate that falls short of that highest
// by more than that can never win, not even a tie: its description (the
// costly part) is never compared. A candidate left alone wins without it.
template <typename Offer>
std::optional<Hit> bestOf(const std::vector<Hit>& scored, const TransactionRecord& rowA,
                          const std::vector<TransactionRecord>& sourceB, Offer offer) {
    double highest = -std::numeric_limits<double>::infinity();
    for (const Hit& s : scored) {
        highest = std::max(highest, s.score);
    }
    const auto canWin = [highest](const Hit& s) {
        return s.score + maxDescriptionScore >= highest;
    };
    if (std::count_if(scored.begin(), scored.end(), canWin) == 1) {
        return *std::find_if(scored.begin(), scored.end(), canWin);
    }
    std::optional<Hit> best;
    for (const Hit& s : scored) {
        if (canWin(s)) {
            offer(best, Hit{s.positionB, exactScoreWithDescription(s.score, rowA, sourceB[s.positionB]),
                            s.reference});
        }
    }
    return best;
}

// The exact pass is greedy in A order: each row takes its best free B row
// from the rows after it. Scoring a row's candidates reads only the records,
// though, so the rows of one stretch are scored at once on the pool, then
// choose in order among the candidates still free, and their groups are
// built at once again, each from rows no other group touches.
class ExactPass {
  public:
    ExactPass(RunState& state, WorkPool& pool)
        : state_(state), pool_(pool), amountIndex_(state.sourceB, pool),
          dayIndex_(state.settings.amountToleranceCents > 0 ? state.sourceB.size() : 0,
                    [&](std::size_t i) { return state.sourceB[i].dayNumber; }) {}

    void run() {
        for (std::size_t begin = 0; begin < state_.sourceA.size(); begin += rowsPerStretch) {
            const std::size_t end = std::min(begin + rowsPerStretch, state_.sourceA.size());
            scoreStretch(begin, end);
            chooseMatches(begin, end);
            appendGroups();
        }
    }

  private:
    // A stretch is long enough that the threads meet rarely, and short enough
    // that scoring one takes a few milliseconds: the checkpoints, at every
    // 2048th row as the rows choose, come about as often as the rows do.
    static constexpr std::size_t rowsPerStretch = 32768;
    static constexpr std::size_t rowsPerCheckpoint = 2048;
    static constexpr std::size_t rowsPerPiece = 256;

    // The candidates of the rows of one piece of a stretch, in row order: for
    // each row those of its key amount, then those of its gross amount.
    struct ScoredPiece {
        struct Row {
            std::size_t begin;
            std::size_t keyEnd;
            std::size_t grossEnd;
            bool keyEqualOnly;   // the key amount's candidates are its reference-equal rows alone
            bool grossEqualOnly; // the same for the gross amount
        };
        std::vector<Hit> candidates;
        std::vector<Row> rows;
    };

    struct Match {
        std::size_t positionA;
        Hit hit;
        bool fromGross;
    };

    bool netAdjusted(const TransactionRecord& rowA) const {
        return state_.settings.includeFeeAdjustment && rowA.feeCents != 0;
    }

    void scoreStretch(std::size_t begin, std::size_t end) {
        pieces_.resize((end - begin + rowsPerPiece - 1) / rowsPerPiece);
        pool_.parallelFor(pieces_.size(), [&](std::size_t piece) {
            const std::size_t from = begin + piece * rowsPerPiece;
            scorePiece(from, std::min(from + rowsPerPiece, end), pieces_[piece]);
        });
    }

    void scorePiece(std::size_t begin, std::size_t end, ScoredPiece& out) const {
        out.candidates.clear();
        out.rows.clear();
        for (std::size_t i = begin; i < end; ++i) {
            const TransactionRecord& rowA = state_.sourceA[i];
            const ReferenceKey reference = ReferenceKey::of(rowA.reference);
            const std::size_t rowBegin = out.candidates.size();
            const bool keyEqualOnly =
                scoreAmount(rowA, reference, state_.keyAmount(rowA), out.candidates, true);
            const std::size_t keyEnd = out.candidates.size();
            const bool grossEqualOnly =
                netAdjusted(rowA) && scoreAmount(rowA, reference, rowA.amountCents, out.candidates, true);
            out.rows.push_back({rowBegin, keyEnd, out.candidates.size(), keyEqualOnly, grossEqualOnly});
        }
    }

    // Every B row of the amount within the date window, free or not, best
    // first, so that choosing reads only the candidates that can still win.
    //
    // A row whose reference equals the A row's scores at least 150 before its
    // description, and any other at most 120 + maxDescriptionScore: while one
    // of them is free, no other row can win, nor even be offered. So when the
    // A row's reference finds rows of the amount in the window, only those are
    // kept, and `true` says so; choosing scores the rest once they are all
    // taken. When thousands of rows share an amount (a plan price), the index
    // hands over just the few that share the reference too.
    bool scoreAmount(const TransactionRecord& rowA, const ReferenceKey& referenceA, int64_t amount,
                     std::vector<Hit>& out, bool referenceEqualOnly) const {
        const std::size_t begin = out.size();
        const auto add = [&](const AmountIndex::Entry& entry, ReferenceRelation reference) {
            out.push_back({entry.position,
                           exactScoreBeforeDescription(rowA.dayNumber, entry.day, reference, 0), reference});
        };
        const int64_t tolerance = state_.settings.dateToleranceDays;
        if (referenceEqualOnly && referenceA.ascii && referenceA.length > 0) {
            amountIndex_.visitMaybeEqualReferences(
                amount, rowA.dayNumber, tolerance, referenceA, [&](const AmountIndex::Entry& entry) {
                    if (relateReferences(referenceA, rowA, entry.reference, state_.sourceB[entry.position]) ==
                        ReferenceRelation::equal) {
                        add(entry, ReferenceRelation::equal);
                    }
                });
            if (out.size() > begin) {
                sortBestFirst(out, begin);
                return true;
            }
        }
        const AmountIndex::Candidates candidates = amountIndex_.at(amount, rowA.dayNumber, tolerance);
        for (const std::span<const AmountIndex::Entry> part : {candidates.undated, candidates.dated}) {
            for (const AmountIndex::Entry& entry : part) {
                add(entry,
                    relateReferences(referenceA, rowA, entry.reference, state_.sourceB[entry.position]));
            }
        }
        sortBestFirst(out, begin);
        return false;
    }

    static void sortBestFirst(std::vector<Hit>& hits, std::size_t begin) {
        std::sort(hits.begin() + static_cast<std::ptrdiff_t>(begin), hits.end(),
                  [](const Hit& x, const Hit& y) {
                      return x.score != y.score ? x.score > y.score : x.positionB < y.positionB;
                  });
    }

    void chooseMatches(std::size_t begin, std::size_t end) {
        matches_.clear();
        for (std::size_t i = begin; i < end; ++i) {
            if (i % rowsPerCheckpoint == 0) {
                throwIfCancelled(state_.stop);
            }
            const ScoredPiece& piece = pieces_[(i - begin) / rowsPerPiece];
            const ScoredPiece::Row& row = piece.rows[(i - begin) % rowsPerPiece];
            const std::span<const Hit> candidates(piece.candidates);
            const TransactionRecord& rowA = state_.sourceA[i];
            bool fromGross = false;
            std::optional<Hit> hit = bestFree(candidates.subspan(row.begin, row.keyEnd - row.begin),
                                              row.keyEqualOnly, rowA, state_.keyAmount(rowA));
            if (!hit && netAdjusted(rowA)) {
                hit = bestFree(candidates.subspan(row.keyEnd, row.grossEnd - row.keyEnd), row.grossEqualOnly,
                               rowA, rowA.amountCents);
                fromGross = hit.has_value();
            }
            if (!hit && state_.settings.amountToleranceCents > 0 && rowA.dayNumber) {
                hit = searchTolerance(rowA, state_.keyAmount(rowA));
            }
            if (hit) {
                state_.usedA[i] = true;
                state_.usedB[hit->positionB] = true;
                matches_.push_back({i, *hit, fromGross});
            }
        }
    }

    // The candidates come best first, so the first free one scores highest,
    // and the walk ends at the first one that falls short of it by more than
    // a description can add: bestOf sees exactly the free ones that can win.
    std::optional<Hit> bestFree(std::span<const Hit> candidates, const TransactionRecord& rowA) {
        scored_.clear();
        for (const Hit& candidate : candidates) {
            if (!scored_.empty() && candidate.score + maxDescriptionScore < scored_.front().score) {
                break;
            }
            if (!state_.usedB[candidate.positionB]) {
                scored_.push_back(candidate);
            }
        }
        return bestOf(scored_, rowA, state_.sourceB, offerInInputOrder);
    }

    // bestFree of a row's candidates of `amount`; when they were its
    // reference-equal rows alone and all are taken, of every row of the amount.
    std::optional<Hit> bestFree(std::span<const Hit> candidates, bool referenceEqualOnly,
                                const TransactionRecord& rowA, int64_t amount) {
        std::optional<Hit> hit = bestFree(candidates, rowA);
        if (!hit && referenceEqualOnly) {
            allCandidates_.clear();
            scoreAmount(rowA, ReferenceKey::of(rowA.reference), amount, allCandidates_, false);
            hit = bestFree(allCandidates_, rowA);
        }
        return hit;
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
            const ReferenceRelation reference = relateReferences(rowA, rowB);
            scored_.push_back({entry.position,
                               exactScoreBeforeDescription(rowA.dayNumber, rowB.dayNumber, reference,
                                                           static_cast<int64_t>(diff)),
                               reference});
        }
        return bestOf(scored_, rowA, state_.sourceB, offer);
    }

    void appendGroups() {
        state_.appendGroupsMadeBy(matches_.size(), [this](std::size_t m) { return groupOf(matches_[m]); });
    }

    MatchGroup groupOf(const Match& match) const {
        const TransactionRecord& rowA = state_.sourceA[match.positionA];
        const TransactionRecord& rowB = state_.sourceB[match.hit.positionB];
        std::vector<std::string> reasons;
        reasons.reserve(3);
        reasons.emplace_back(netAdjusted(rowA) && !match.fromGross ? "Net after fees" : "Exact cents");
        if (rowA.dayNumber && rowB.dayNumber) {
            const int64_t drift = subSaturating(*rowB.dayNumber, *rowA.dayNumber);
            reasons.push_back(drift == 0 ? std::string("Same day") : "Date " + signedDays(drift));
        }
        // Equal relates exactly the non-empty references that are equal ignoring case.
        if (match.hit.reference == ReferenceRelation::equal) {
            reasons.emplace_back("Ref match");
        }
        return state_.takeGroup(MatchKind::exactOneToOne, MatchStatus::matched,
                                std::span(&match.positionA, 1), std::span(&match.hit.positionB, 1), 1.0,
                                std::move(reasons));
    }

    RunState& state_;
    WorkPool& pool_;
    AmountIndex amountIndex_;
    PositionIndex dayIndex_;          // only built when an amount tolerance is set
    std::vector<ScoredPiece> pieces_; // of the stretch being matched
    std::vector<Match> matches_;      // of the stretch being matched, in A order
    std::vector<Hit> scored_;         // the free candidates of one row
    std::vector<Hit> allCandidates_;  // of one row whose reference-equal candidates are all taken
};

} // namespace

void runExactPass(RunState& state) {
    ExactPass(state, state.pool).run();
}

} // namespace tallyfold::reconciliation
