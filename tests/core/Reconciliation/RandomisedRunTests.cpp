/*
 * Cross-checks the engine against plain reference code on seeded random sides. PlainExactPass and
 * plainFuzzyLinks score every candidate in full, with simple loops and no indexing beyond a map
 * and a day-sorted list. Their links must equal the engine's under four rule variants on pools of
 * 1, 2 and 7 threads. A last test runs all passes and requires the links and the unmatched rows of
 * both sides to be the same for every thread count.
 */
#include "EngineRecords.h"
#include "Engines/Reconciliation/PairScoring.h"
#include "Engines/Reconciliation/ReconciliationRun.h"
#include "Models/SaturatingMath.h"
#include "Models/UnicodeText.h"
#include "Platform/WorkPool.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <random>

namespace tallyfold {
namespace {

using testing::Link;
using testing::Row;

// Seeded random sides whose rows compete for one another: `amounts` distinct
// amounts, a few weeks of days, undated rows, fees, references that are equal,
// equal ignoring case, contained in one another or not ASCII, and descriptions
// with and without shared words.
struct Sides {
    std::vector<TransactionRecord> a;
    std::vector<TransactionRecord> b;
};

struct Shape {
    uint64_t seed;
    std::size_t rowsA;
    std::size_t rowsB;
    uint64_t amounts;
    uint64_t days;
};

// Amounts are multiples of 100 between 100 and 100 x amounts, and days fall in 0 to days - 1.
// About one row in 8 is undated, one in 3 gets a fee of 0 to 49 cents, and one in 10 is negated.
// The empty reference is listed twice, which doubles its chance.
Sides randomSides(const Shape& shape) {
    std::mt19937_64 random(shape.seed);
    const std::vector<std::string> references = {"",     "",          "ch_1",     "CH_1",     "ch_2",
                                                 "po_7", "xpo_7_ref", "\u00c9-9", "\u00e9-9", "ch_10"};
    const std::vector<std::string> descriptions = {"",
                                                   "Acme Corp payout",
                                                   "ACME corp",
                                                   "Northwind Labs \u2014 invoice",
                                                   "Caf\u00e9 Z\u00fcrich",
                                                   "stripe payout acme"};
    // The braced Row initialiser evaluates its arguments left to right, so a seed yields the same
    // rows on every compiler.
    const auto row = [&] {
        const int64_t amount = 100 * (static_cast<int64_t>(random() % shape.amounts) + 1);
        const std::optional<int64_t> day =
            random() % 8 == 0 ? std::nullopt
                              : std::optional<int64_t>(static_cast<int64_t>(random() % shape.days));
        const int64_t fee = random() % 3 == 0 ? static_cast<int64_t>(random() % 50) : 0;
        return Row{random() % 10 == 0 ? -amount : amount, day, fee, references[random() % references.size()],
                   descriptions[random() % descriptions.size()]};
    };
    // Row has no default constructor, so the vectors start with placeholders that are overwritten
    // in order, A before B, keeping the draw sequence fixed.
    std::vector<Row> a(shape.rowsA, Row{0, {}});
    std::vector<Row> b(shape.rowsB, Row{0, {}});
    for (Row& r : a) {
        r = row();
    }
    // B rows carry no fees, so fee adjustment applies only to A.
    for (Row& r : b) {
        r = row();
        r.feeCents = 0;
    }
    return {testing::rowsA(a), testing::rowsB(b)};
}

// The exact pass as plain greedy code: each A row in input order takes its
// best free B row, every candidate scored in full.
class PlainExactPass {
  public:
    // Holds references to both sides, which must outlive this object. byAmount_ keeps B rows of
    // each amount in input order, and byDay_ keeps dated B rows in day order, with ties in input
    // order thanks to the stable sort.
    PlainExactPass(const std::vector<TransactionRecord>& a, const std::vector<TransactionRecord>& b,
                   const MatchingRules& rules)
        : a_(a), b_(b), rules_(rules), usedB_(b.size(), false) {
        for (std::size_t j = 0; j < b.size(); ++j) {
            byAmount_[b[j].amountCents].push_back(j);
            if (b[j].dayNumber) {
                byDay_.push_back(j);
            }
        }
        std::stable_sort(byDay_.begin(), byDay_.end(),
                         [&](std::size_t x, std::size_t y) { return *b[x].dayNumber < *b[y].dayNumber; });
    }

    // Greedy in A input order. The key is the net amount only when fees are adjusted and the row
    // has a fee. A failed net lookup retries the gross amount, and only then, for a dated A row
    // with a positive tolerance, is the tolerance window searched by that key. A tolerance hit
    // found on the net key is still reported as "Net after fees". Marking the B row used stops
    // later A rows from taking it.
    std::vector<Link> links() {
        std::vector<Link> out;
        for (const TransactionRecord& rowA : a_) {
            const bool netAdjusted = rules_.includeFeeAdjustment && rowA.feeCents != 0;
            const int64_t key = netAdjusted ? rowA.netAmountCents : rowA.amountCents;
            bool fromGross = false;
            std::optional<std::size_t> hit = searchAmount(rowA, key);
            if (!hit && netAdjusted) {
                hit = searchAmount(rowA, rowA.amountCents);
                fromGross = hit.has_value();
            }
            if (!hit && rules_.amountToleranceCents > 0 && rowA.dayNumber) {
                hit = searchTolerance(rowA, key);
            }
            if (!hit) {
                continue;
            }
            usedB_[*hit] = true;
            const TransactionRecord& rowB = b_[*hit];
            std::vector<std::string> reasons{netAdjusted && !fromGross ? "Net after fees" : "Exact cents"};
            if (rowA.dayNumber && rowB.dayNumber) {
                const int64_t drift = *rowB.dayNumber - *rowA.dayNumber;
                reasons.push_back(drift == 0 ? std::string("Same day")
                                             : "Date " + reconciliation::signedDays(drift));
            }
            if (!rowA.reference.empty() && !rowB.reference.empty() &&
                unicode::equalsIgnoringCase(rowA.reference, rowB.reference)) {
                reasons.emplace_back("Ref match");
            }
            out.push_back({MatchKind::exactOneToOne, {rowA.rowIndex}, {rowB.rowIndex}, 1.0, reasons});
        }
        return out;
    }

  private:
    // An undated side always passes. absoluteDifference yields an unsigned value, so gaps between
    // far-apart days do not overflow.
    bool withinDays(const TransactionRecord& rowA, const TransactionRecord& rowB) const {
        return !rowA.dayNumber || !rowB.dayNumber ||
               reconciliation::absoluteDifference(*rowA.dayNumber, *rowB.dayNumber) <=
                   static_cast<uint64_t>(rules_.dateToleranceDays);
    }

    // Of equal scores the earlier B row wins.
    std::optional<std::size_t> searchAmount(const TransactionRecord& rowA, int64_t amount) const {
        std::optional<std::size_t> best;
        double bestScore = 0;
        const auto found = byAmount_.find(amount);
        if (found == byAmount_.end()) {
            return best;
        }
        for (const std::size_t j : found->second) {
            if (usedB_[j] || !withinDays(rowA, b_[j])) {
                continue;
            }
            const double score = reconciliation::scoreExactPair(rowA, b_[j], 0);
            if (!best || score > bestScore) {
                best = j;
                bestScore = score;
            }
        }
        return best;
    }

    // Dated rows by day, then input order; of equal scores the first one wins.
    std::optional<std::size_t> searchTolerance(const TransactionRecord& rowA, int64_t key) const {
        const int64_t day = *rowA.dayNumber;
        auto j = std::partition_point(byDay_.begin(), byDay_.end(), [&](std::size_t position) {
            return *b_[position].dayNumber < day - rules_.dateToleranceDays;
        });
        std::optional<std::size_t> best;
        double bestScore = 0;
        for (; j != byDay_.end() && *b_[*j].dayNumber <= day + rules_.dateToleranceDays; ++j) {
            const uint64_t diff = reconciliation::absoluteDifference(key, b_[*j].amountCents);
            if (usedB_[*j] || diff > static_cast<uint64_t>(rules_.amountToleranceCents)) {
                continue;
            }
            const double score = reconciliation::scoreExactPair(rowA, b_[*j], static_cast<int64_t>(diff));
            if (!best || score > bestScore) {
                best = *j;
                bestScore = score;
            }
        }
        return best;
    }

    const std::vector<TransactionRecord>& a_;
    const std::vector<TransactionRecord>& b_;
    MatchingRules rules_;
    std::map<int64_t, std::vector<std::size_t>> byAmount_;
    std::vector<std::size_t> byDay_; // dated rows by day, then input order
    std::vector<bool> usedB_;
};

// The fuzzy pass as plain code over sides that nothing else has matched: each
// dated A row scores, in full, up to 40 B rows of its window by day and input
// order; the best pairs are taken by falling confidence.
std::vector<Link> plainFuzzyLinks(const std::vector<TransactionRecord>& a,
                                  const std::vector<TransactionRecord>& b, const MatchingRules& rules) {
    // Dated B rows are ordered as in PlainExactPass, by day and then by input order.
    std::vector<std::size_t> byDay;
    for (std::size_t j = 0; j < b.size(); ++j) {
        if (b[j].dayNumber) {
            byDay.push_back(j);
        }
    }
    std::stable_sort(byDay.begin(), byDay.end(),
                     [&](std::size_t x, std::size_t y) { return *b[x].dayNumber < *b[y].dayNumber; });
    struct Candidate {
        std::size_t a;
        std::size_t b;
        double confidence;
        std::vector<std::string> reasons;
    };
    std::vector<Candidate> candidates;
    const int64_t window = rules.fuzzyDateWindowDays;
    const int64_t tolerance = rules.fuzzyAmountToleranceCents;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!a[i].dayNumber) {
            continue;
        }
        // Unlike the exact pass, the key switches to the net amount whenever fee adjustment is on.
        const int64_t key = rules.includeFeeAdjustment ? a[i].netAmountCents : a[i].amountCents;
        std::optional<Candidate> best;
        std::size_t examined = 0;
        // Every dated B row is walked in day order, and only those inside the window count. The
        // count rises before the sign and gate checks, so rejected rows still use up the limit of
        // 40.
        for (const std::size_t j : byDay) {
            if (reconciliation::absoluteDifference(*b[j].dayNumber, *a[i].dayNumber) >
                static_cast<uint64_t>(window)) {
                continue;
            }
            if (++examined > 40) {
                break;
            }
            const int64_t amount = b[j].amountCents;
            const uint64_t diff = reconciliation::absoluteDifference(key, amount);
            // The scale is the larger magnitude, but at least 1, so a pair of zero amounts never
            // divides by zero. Example: 10000 against 9500 gives 500/10000 = 0.05, which passes.
            const double scale =
                static_cast<double>(std::max({magnitude(key), magnitude(amount), uint64_t{1}}));
            const bool gate = (tolerance >= 0 && diff <= static_cast<uint64_t>(tolerance)) ||
                              static_cast<double>(diff) / scale <= 0.05;
            // Zero amounts pair with either sign; only strictly opposite signs are skipped.
            if ((key > 0 && amount < 0) || (key < 0 && amount > 0) || !gate) {
                continue;
            }
            auto [score, reasons] = reconciliation::scoreFuzzyPair(a[i], b[j], key, window, tolerance);
            // The threshold is inclusive, and the strict comparison keeps the first examined B row
            // among equal scores.
            if (score >= rules.minFuzzyConfidence && (!best || score > best->confidence)) {
                best = Candidate{i, j, score, reasons};
            }
        }
        if (best) {
            candidates.push_back(*best);
        }
    }
    // The stable sort keeps A input order among equal confidences. A candidate whose A or B row is
    // already taken is dropped, not replaced by that row's next best.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& x, const Candidate& y) { return x.confidence > y.confidence; });
    std::vector<bool> usedA(a.size(), false);
    std::vector<bool> usedB(b.size(), false);
    std::vector<Link> out;
    for (const Candidate& c : candidates) {
        if (!usedA[c.a] && !usedB[c.b]) {
            usedA[c.a] = true;
            usedB[c.b] = true;
            out.push_back(
                {MatchKind::fuzzyCandidate, {a[c.a].rowIndex}, {b[c.b].rowIndex}, c.confidence, c.reasons});
        }
    }
    return out;
}

// Variant 0 keeps the defaults, 1 sets a zero-day exact tolerance, 2 turns fees off with a 5-day
// tolerance, and 3 adds a 150-cent amount tolerance, a 9-day fuzzy window and a 0.3 minimum.
std::vector<MatchingRules> ruleVariants() {
    std::vector<MatchingRules> out(4, MatchingRules{});
    out[1].dateToleranceDays = 0;
    out[2].includeFeeAdjustment = false;
    out[2].dateToleranceDays = 5;
    out[3].amountToleranceCents = 150;
    out[3].fuzzyDateWindowDays = 9;
    out[3].minFuzzyConfidence = 0.3;
    return out;
}

const std::size_t threadCounts[] = {1, 2, 7};

// A small dense case where every row competes, a larger one, and one long
// enough for the exact pass to match it in several stretches.
const Shape dense{1, 300, 280, 12, 30};
// Fields are the seed, the A and B row counts, the number of distinct amounts and the number of
// days.
const Shape wide{2, 3000, 2600, 300, 60};
const Shape longer{3, 34000, 20000, 4000, 3000};

TEST(RandomisedRun, ExactPassAgreesWithPlainGreedyMatching) {
    for (const Shape& shape : {dense, wide, longer}) {
        const Sides sides = randomSides(shape);
        for (MatchingRules rules : ruleVariants()) {
            rules.enableOneToNBatching = false;
            rules.enableFuzzyReview = false;
            const std::vector<Link> expected = PlainExactPass(sides.a, sides.b, rules).links();
            // Guards against random data that links nothing and would pass trivially.
            ASSERT_FALSE(expected.empty());
            for (const std::size_t threads : threadCounts) {
                WorkPool pool(threads);
                const ReconciliationResult result =
                    ReconciliationEngine(pool).reconcile(sides.a, sides.b, rules);
                EXPECT_EQ(testing::links(result), expected) << shape.seed << " on " << threads << " threads";
            }
        }
    }
}

// The 34000-row shape is left out, since the plain fuzzy scan walks every dated B row for each A
// row.
TEST(RandomisedRun, FuzzyPassAgreesWithPlainScoring) {
    for (const Shape& shape : {dense, wide}) {
        const Sides sides = randomSides(shape);
        for (MatchingRules rules : ruleVariants()) {
            rules.enableOneToNBatching = false;
            rules.enableFuzzyReview = true;
            // No exact match, so every row is free for the fuzzy pass.
            rules.includeFeeAdjustment = false;
            rules.dateToleranceDays = 0;
            rules.amountToleranceCents = 0;
            // A amounts are multiples of 100, while B amounts become 100k + 7, so no cents are
            // ever equal and, with both exact tolerances at 0, every row reaches the fuzzy pass.
            std::vector<TransactionRecord> b = sides.b;
            for (TransactionRecord& row : b) {
                row.amountCents += 7;
            }
            const std::vector<Link> expected = plainFuzzyLinks(sides.a, b, rules);
            ASSERT_FALSE(expected.empty());
            for (const std::size_t threads : threadCounts) {
                WorkPool pool(threads);
                const ReconciliationResult result = ReconciliationEngine(pool).reconcile(sides.a, b, rules);
                EXPECT_EQ(testing::links(result), expected) << shape.seed << " on " << threads << " threads";
            }
        }
    }
}

// Each variant runs with every pass it enables by default, so batching is compared here too. The
// unmatched lists are compared by row index in their given order.
TEST(RandomisedRun, ResultsDoNotDependOnTheNumberOfThreads) {
    for (const Shape& shape : {dense, wide}) {
        const Sides sides = randomSides(shape);
        for (const MatchingRules& rules : ruleVariants()) {
            WorkPool onePool(1);
            const ReconciliationResult serial =
                ReconciliationEngine(onePool).reconcile(sides.a, sides.b, rules);
            for (const std::size_t threads : {std::size_t{2}, std::size_t{7}}) {
                WorkPool pool(threads);
                const ReconciliationResult result =
                    ReconciliationEngine(pool).reconcile(sides.a, sides.b, rules);
                EXPECT_EQ(testing::links(result), testing::links(serial)) << shape.seed << " on " << threads;
                EXPECT_EQ(testing::rowIndexes(result.unmatchedA), testing::rowIndexes(serial.unmatchedA));
                EXPECT_EQ(testing::rowIndexes(result.unmatchedB), testing::rowIndexes(serial.unmatchedB));
            }
        }
    }
}

} // namespace
} // namespace tallyfold
