/*
 * Scores pairs of A and B records for the matching passes. References are related
 * case-insensitively as equal, contained or none, and a folded hash per reference lets keyed
 * callers skip most full comparisons. Exact scores add up an amount-difference term, a
 * day-closeness term and a reference bonus, with a token-overlap description term added separately
 * so callers can rank before paying for it. Fuzzy confidences sum amount, date, reference and
 * description parts, capped at 0.99. A ceiling taken before the description lets a scan drop pairs
 * early, and reason strings label the chosen pair.
 */
#include "Engines/Reconciliation/PairScoring.h"

#include "Engines/Reconciliation/ReconciliationRun.h"
#include "Engines/Reconciliation/TextSimilarity.h"
#include "Models/CentsFormatter.h"
#include "Models/SaturatingMath.h"
#include "Models/UnicodeText.h"

#include <algorithm>
#include <cmath>

namespace tallyfold {

using reconciliation::ReferenceRelation;

// An empty reference on either side always relates as none, whatever the other holds.
ReferenceRelation reconciliation::relateReferences(const TransactionRecord& a, const TransactionRecord& b) {
    if (a.reference.empty() || b.reference.empty()) {
        return ReferenceRelation::none;
    }
    if (unicode::isAscii(a.reference) && unicode::isAscii(b.reference)) {
        // ASCII letters change case one byte for one, so texts of one length
        // are equal or unrelated, and only the shorter can lie in the longer.
        // Most candidate pairs carry ids of one length: one comparison each.
        const bool aIsShorter = a.reference.size() < b.reference.size();
        const std::string_view shorter = aIsShorter ? a.reference : b.reference;
        const std::string_view longer = aIsShorter ? b.reference : a.reference;
        if (shorter.size() == longer.size()) {
            return unicode::equalsIgnoringCase(shorter, longer) ? ReferenceRelation::equal
                                                                : ReferenceRelation::none;
        }
        return unicode::containsIgnoringCase(longer, shorter) ? ReferenceRelation::contained
                                                              : ReferenceRelation::none;
    }
    // Outside ASCII the byte lengths say nothing about case-folded equality, so equality is tested
    // first and containment is then tried in both directions.
    if (unicode::equalsIgnoringCase(a.reference, b.reference)) {
        return ReferenceRelation::equal;
    }
    if (unicode::containsIgnoringCase(a.reference, b.reference) ||
        unicode::containsIgnoringCase(b.reference, a.reference)) {
        return ReferenceRelation::contained;
    }
    return ReferenceRelation::none;
}

// Only A to Z are folded, so two ASCII references that are equal ignoring case share a hash; other
// bytes are hashed unchanged, and the length counts bytes.
reconciliation::ReferenceKey reconciliation::ReferenceKey::of(std::string_view reference) {
    // FNV-1a over the lower-cased bytes.
    uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : reference) {
        const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        hash = (hash ^ static_cast<unsigned char>(lower)) * 0x100000001b3ULL;
    }
    return {hash, reference.size(), unicode::isAscii(reference)};
}

// For two ASCII references of one length, different folded hashes prove them unequal, and such
// texts cannot contain each other, so none is returned without comparing text. A matching hash
// never decides equal by itself: every other case goes to the full comparison.
ReferenceRelation reconciliation::relateReferences(const ReferenceKey& keyA, const TransactionRecord& a,
                                                   const ReferenceKey& keyB, const TransactionRecord& b) {
    if (keyA.length == 0 || keyB.length == 0) {
        return ReferenceRelation::none;
    }
    if (keyA.ascii && keyB.ascii && keyA.length == keyB.length && keyA.foldedHash != keyB.foldedHash) {
        return ReferenceRelation::none;
    }
    return relateReferences(a, b);
}

namespace {

// Exact cents earn 0.45. Within the tolerance the part falls linearly from 0.4 to 0.24 at its
// edge. Beyond it, 0.35 falls to zero at a 5% relative error. Example: 10000 against 10200 with
// tolerance 100 gives error 200, scale 10200, 0.35 × (1 − 0.0196/0.05) ≈ 0.213.
double amountPart(int64_t amtA, int64_t amountB, int64_t fuzzyAmtTol) {
    const int64_t diff = subSaturating(amtA, amountB);
    if (diff == 0) {
        return 0.45;
    }
    const uint64_t error = reconciliation::absoluteDifference(amtA, amountB);
    if (fuzzyAmtTol > 0 && error <= static_cast<uint64_t>(fuzzyAmtTol)) {
        return 0.4 * (1 - 0.4 * static_cast<double>(error) / static_cast<double>(fuzzyAmtTol));
    }
    const double scale = static_cast<double>(std::max({magnitude(amtA), magnitude(amountB), uint64_t{1}}));
    return std::max(0.0, 0.35 * (1 - (static_cast<double>(error) / scale) / 0.05));
}

// A missing day on either side gives a flat 0.15. Otherwise 0.25 on the same day falls linearly to
// zero at a drift of window + 1 days. Example: window 3, drift 2 gives 0.25 × (1 − 2/4) = 0.125. A
// negative window clamps the span to 1, so any drift scores zero.
double datePart(const TransactionRecord& recA, const TransactionRecord& recB, int64_t fuzzyWindow) {
    if (!recA.dayNumber || !recB.dayNumber) {
        return 0.15;
    }
    const int64_t drift = subSaturating(*recB.dayNumber, *recA.dayNumber);
    const double span = static_cast<double>(std::max<int64_t>(addSaturating(fuzzyWindow, 1), 1));
    return std::max(0.0, 1 - static_cast<double>(magnitude(drift)) / span) * 0.25;
}

double referencePart(ReferenceRelation relation) {
    switch (relation) {
    case ReferenceRelation::equal:
        return 0.2;
    case ReferenceRelation::contained:
        return 0.12;
    case ReferenceRelation::none:
        break;
    }
    return 0;
}

// The character measure is weighted down by 0.9, so it wins only when it is clearly ahead of token
// overlap.
double similarityOf(double tokens, double characters) {
    return std::max(tokens, 0.9 * characters);
}

} // namespace

double reconciliation::exactScoreBeforeDescription(const TransactionRecord& a, const TransactionRecord& b,
                                                   int64_t amountDiff) {
    return exactScoreBeforeDescription(a.dayNumber, b.dayNumber, relateReferences(a, b), amountDiff);
}

// Example: cents equal, days two apart and references equal give 50 + (20 − 6) + 100 = 164. The
// day term is zero from seven days apart and is skipped when either day is missing. Each cent of
// difference costs 0.1.
double reconciliation::exactScoreBeforeDescription(std::optional<int64_t> dayA, std::optional<int64_t> dayB,
                                                   ReferenceRelation reference, int64_t amountDiff) {
    double score = 50 - 0.1 * static_cast<double>(amountDiff);
    if (dayA && dayB) {
        const double days = static_cast<double>(reconciliation::absoluteDifference(*dayA, *dayB));
        score += std::max(0.0, 20 - 3 * days);
    }
    switch (reference) {
    case ReferenceRelation::equal:
        score += 100;
        break;
    case ReferenceRelation::contained:
        score += 50;
        break;
    case ReferenceRelation::none:
        break;
    }
    return score;
}

// The description term is maxDescriptionScore times the token Jaccard, which never exceeds 1;
// callers rely on that bound to skip comparing descriptions.
double reconciliation::exactScoreWithDescription(double scoreBeforeDescription, const TransactionRecord& a,
                                                 const TransactionRecord& b) {
    return scoreBeforeDescription +
           maxDescriptionScore * reconciliation::tokenJaccard(a.normalizedTokens, b.normalizedTokens);
}

double reconciliation::scoreExactPair(const TransactionRecord& a, const TransactionRecord& b,
                                      int64_t amountDiff) {
    return reconciliation::exactScoreWithDescription(
        reconciliation::exactScoreBeforeDescription(a, b, amountDiff), a, b);
}

// Computes both similarities from the raw records each call. FuzzyDescription holds the same
// inputs precomputed, and both paths combine them through similarityOf.
std::pair<double, std::vector<std::string>> reconciliation::scoreFuzzyPair(const TransactionRecord& recA,
                                                                           const TransactionRecord& recB,
                                                                           int64_t amtA, int64_t fuzzyWindow,
                                                                           int64_t fuzzyAmtTol) {
    const FuzzyPairParts parts = fuzzyPairParts(recA, recB, amtA, fuzzyWindow, fuzzyAmtTol);
    const double similarity =
        similarityOf(tokenJaccard(recA.normalizedTokens, recB.normalizedTokens),
                     jaroWinkler(unicode::toLower(recA.description), unicode::toLower(recB.description)));
    return {fuzzyConfidence(parts, similarity), fuzzyReasons(recA, recB, amtA, similarity, parts.reference)};
}

// The amount and date parts together reach at most 0.45 + 0.25 = 0.7; the reference relation is
// kept apart so the ceiling and the final confidence can both add its part.
reconciliation::FuzzyPairParts reconciliation::fuzzyPairParts(const TransactionRecord& recA,
                                                              const TransactionRecord& recB, int64_t amtA,
                                                              int64_t fuzzyWindow, int64_t fuzzyAmtTol) {
    double score = amountPart(amtA, recB.amountCents, fuzzyAmtTol);
    score += datePart(recA, recB, fuzzyWindow);
    return {score, relateReferences(recA, recB)};
}

// The description part is 0.3 times a similarity of at most 1; the ceiling
// allows a little more so that rounding can never put a score above it.
double reconciliation::fuzzyCeiling(const FuzzyPairParts& parts) {
    return std::min(parts.amountAndDate + 0.31 + referencePart(parts.reference), 0.99);
}

// Example: amount and date 0.7, similarity 1 and equal references sum to 1.2, which the cap brings
// to 0.99.
double reconciliation::fuzzyConfidence(const FuzzyPairParts& parts, double similarity) {
    double score = parts.amountAndDate;
    score += 0.3 * similarity;
    score += referencePart(parts.reference);
    return std::min(score, 0.99);
}

std::vector<std::string> reconciliation::fuzzyReasons(const TransactionRecord& recA,
                                                      const TransactionRecord& recB, int64_t amtA,
                                                      double similarity, ReferenceRelation reference) {
    std::vector<std::string> reasons;
    const int64_t diff = subSaturating(amtA, recB.amountCents);
    if (diff == 0) {
        reasons.emplace_back("Exact cents");
    } else {
        // A variance is signed A minus B, so a positive figure means the A row is larger.
        reasons.push_back("Variance " + CentsFormatter::format(diff, "$", true));
    }
    if (recA.dayNumber && recB.dayNumber) {
        const int64_t drift = subSaturating(*recB.dayNumber, *recA.dayNumber);
        reasons.push_back(drift == 0 ? std::string("Same day") : "Date drift " + signedDays(drift));
    }
    // Similarity is reported only from 0.45 up, as a rounded percentage.
    if (similarity >= 0.45) {
        reasons.push_back("Desc " + std::to_string(std::lround(100 * similarity)) + "%");
    }
    if (reference == ReferenceRelation::equal) {
        reasons.emplace_back("Ref match");
    } else if (reference == ReferenceRelation::contained) {
        reasons.emplace_back("Partial ref");
    }
    return reasons;
}

// Prepared once per record, so a scan comparing one row against many reuses its token set and
// lowered characters.
reconciliation::FuzzyDescription reconciliation::FuzzyDescription::of(const TransactionRecord& record) {
    return {tokenSet(record.normalizedTokens),
            ComparableCharacters::of(unicode::toLower(record.description))};
}

double reconciliation::descriptionSimilarity(const FuzzyDescription& a, const FuzzyDescription& b) {
    return similarityOf(tokenSetJaccard(a.tokens, b.tokens), jaroWinkler(a.characters, b.characters));
}

} // namespace tallyfold
