#include "Engines/Reconciliation/FuzzyReviewPass.h"

#include "Engines/Reconciliation/PairScoring.h"
#include "Engines/Reconciliation/PositionIndex.h"
#include "Models/Cancellation.h"
#include "Platform/WorkPool.h"

#include <algorithm>
#include <unordered_map>

namespace tallyfold::reconciliation {
namespace {

// At most this many free B rows are looked at for one A row.
constexpr std::size_t maxExamined = 40;

struct FuzzyCandidate {
    std::size_t idxA;
    std::size_t idxB;
    double confidence;
    std::vector<std::string> reasons;
};

// The sign test lets zero amounts through on either side.
bool signsAgree(int64_t keyA, int64_t amountB) {
    return !(keyA > 0 && amountB < 0) && !(keyA < 0 && amountB > 0);
}

bool amountGatePasses(int64_t keyA, int64_t amountB, int64_t tolerance) {
    const uint64_t diff = absoluteDifference(keyA, amountB);
    if (tolerance >= 0 && diff <= static_cast<uint64_t>(tolerance)) {
        return true;
    }
    const uint64_t scale = std::max({magnitude(keyA), magnitude(amountB), uint64_t{1}});
    return static_cast<double>(diff) / static_cast<double>(scale) <= 0.05;
}

class FuzzyReviewPass {
  public:
    explicit FuzzyReviewPass(RunState& state)
        : state_(state), datedB_(state.sourceB.size(), [&](std::size_t i) -> std::optional<int64_t> {
              return state.usedB[i] ? std::nullopt : state.sourceB[i].dayNumber;
          }) {}

    // Each A row's best pair depends only on what the scan does not change, so
    // the rows of a stretch are scanned at once on the pool; their candidates
    // are then taken in row order, with the checkpoints, as one thread would.
    void run() {
        std::vector<FuzzyCandidate> candidates;
        std::vector<std::optional<FuzzyCandidate>> found;
        for (std::size_t begin = 0; begin < state_.sourceA.size(); begin += rowsPerStretch) {
            const std::size_t end = std::min(begin + rowsPerStretch, state_.sourceA.size());
            found.assign(end - begin, std::nullopt);
            state_.pool.parallelFor((end - begin + rowsPerPiece - 1) / rowsPerPiece, [&](std::size_t piece) {
                DescriptionsB descriptionsB;
                const std::size_t from = begin + piece * rowsPerPiece;
                for (std::size_t i = from; i < std::min(from + rowsPerPiece, end); ++i) {
                    if (!state_.usedA[i]) {
                        found[i - begin] = bestPair(i, descriptionsB);
                    }
                }
            });
            for (std::size_t i = begin; i < end; ++i) {
                if (state_.usedA[i]) {
                    continue;
                }
                if (i % rowsPerCheckpoint == 0) {
                    throwIfCancelled(state_.stop);
                }
                if (found[i - begin]) {
                    candidates.push_back(std::move(*found[i - begin]));
                }
            }
        }
        std::stable_sort(
            candidates.begin(), candidates.end(),
            [](const FuzzyCandidate& x, const FuzzyCandidate& y) { return x.confidence > y.confidence; });
        for (FuzzyCandidate& candidate : candidates) {
            // An A row whose best B row went to a stronger candidate gets no group in this run.
            if (state_.usedA[candidate.idxA] || state_.usedB[candidate.idxB]) {
                continue;
            }
            state_.appendGroup(MatchKind::fuzzyCandidate, MatchStatus::pendingReview, {candidate.idxA},
                               {candidate.idxB}, candidate.confidence, std::move(candidate.reasons));
        }
    }

  private:
    static constexpr std::size_t rowsPerStretch = 32768;
    static constexpr std::size_t rowsPerCheckpoint = 1024;
    static constexpr std::size_t rowsPerPiece = 1024;

    // B rows' descriptions made ready by one piece of a scan, each once, when a pair first needs it.
    class DescriptionsB {
      public:
        const FuzzyDescription& of(const RunState& state, std::size_t positionB) {
            auto found = made_.find(positionB);
            if (found == made_.end()) {
                found = made_.emplace(positionB, FuzzyDescription::of(state.sourceB[positionB])).first;
            }
            return found->second;
        }

      private:
        std::unordered_map<std::size_t, FuzzyDescription> made_;
    };

    // The best-scoring free B row in the A row's window, reading only state the
    // scan does not change. Of equal scores the first examined wins. A pair
    // whose ceiling cannot beat the best so far, or reach the minimum, is
    // passed over before its descriptions are compared: its score could not
    // have won either.
    std::optional<FuzzyCandidate> bestPair(std::size_t positionA, DescriptionsB& descriptionsB) const {
        const TransactionRecord& rowA = state_.sourceA[positionA];
        if (!rowA.dayNumber) {
            return std::nullopt;
        }
        const EffectiveSettings& settings = state_.settings;
        const int64_t key = state_.keyAmount(rowA);
        const int64_t window = settings.fuzzyDateWindowDays;
        // The index holds only rows that exist, so even a huge window walks no
        // more than the examined rows; a negative window is an empty range.
        const auto range =
            datedB_.between(subSaturating(*rowA.dayNumber, window), addSaturating(*rowA.dayNumber, window));
        struct Best {
            std::size_t positionB;
            double confidence;
            double similarity;
            ReferenceRelation reference;
        };
        std::optional<Best> best;
        std::optional<FuzzyDescription> descriptionA;
        std::size_t examined = 0;
        for (const PositionIndex::Entry& entry : range) {
            if (state_.usedB[entry.position]) {
                continue;
            }
            if (++examined > maxExamined) {
                break;
            }
            const TransactionRecord& rowB = state_.sourceB[entry.position];
            if (!signsAgree(key, rowB.amountCents) ||
                !amountGatePasses(key, rowB.amountCents, settings.fuzzyAmountToleranceCents)) {
                continue;
            }
            const FuzzyPairParts parts =
                fuzzyPairParts(rowA, rowB, key, window, settings.fuzzyAmountToleranceCents);
            const auto cannotWin = [&](double score) {
                return score < settings.minFuzzyConfidence || (best && score <= best->confidence);
            };
            if (cannotWin(fuzzyCeiling(parts))) {
                continue;
            }
            if (!descriptionA) {
                descriptionA = FuzzyDescription::of(rowA);
            }
            const double similarity =
                descriptionSimilarity(*descriptionA, descriptionsB.of(state_, entry.position));
            const double score = fuzzyConfidence(parts, similarity);
            if (cannotWin(score)) {
                continue;
            }
            best = Best{entry.position, score, similarity, parts.reference};
        }
        if (!best) {
            return std::nullopt;
        }
        return FuzzyCandidate{
            positionA, best->positionB, best->confidence,
            fuzzyReasons(rowA, state_.sourceB[best->positionB], key, best->similarity, best->reference)};
    }

    RunState& state_;
    PositionIndex datedB_;
};

} // namespace

void runFuzzyReviewPass(RunState& state) {
    FuzzyReviewPass(state).run();
}

} // namespace tallyfold::reconciliation
