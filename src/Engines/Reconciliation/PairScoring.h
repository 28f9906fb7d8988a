#pragma once

#include "Engines/Reconciliation/TextSimilarity.h"
#include "Models/TransactionRecord.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The scores that rank the candidates of one A row.
namespace tallyfold::reconciliation {

enum class ReferenceRelation { none, equal, contained };

// How two references relate, ignoring letter case the same way on every desktop.
ReferenceRelation relateReferences(const TransactionRecord& a, const TransactionRecord& b);

// What relating a reference to others can learn without reading it again:
// ASCII texts of one length relate only when they are equal ignoring case, so
// differing keys settle most pairs of ids without touching either record.
struct ReferenceKey {
    uint64_t foldedHash = 0; // of the text with its ASCII letters lower-cased
    std::size_t length = 0;
    bool ascii = false;

    static ReferenceKey of(std::string_view reference);
};

// relateReferences, reading the records only when the keys cannot tell.
ReferenceRelation relateReferences(const ReferenceKey& keyA, const TransactionRecord& a,
                                   const ReferenceKey& keyB, const TransactionRecord& b);

// Ranks the candidates of one A row in the exact pass; only compared, never shown.
double scoreExactPair(const TransactionRecord& a, const TransactionRecord& b, int64_t amountDiff);

// scoreExactPair in two steps that add the parts in the same order: all but
// the description, which can add at most maxDescriptionScore, then the description.
constexpr double maxDescriptionScore = 15;
double exactScoreBeforeDescription(const TransactionRecord& a, const TransactionRecord& b,
                                   int64_t amountDiff);
double exactScoreBeforeDescription(std::optional<int64_t> dayA, std::optional<int64_t> dayB,
                                   ReferenceRelation reference, int64_t amountDiff);
double exactScoreWithDescription(double scoreBeforeDescription, const TransactionRecord& a,
                                 const TransactionRecord& b);

// A fuzzy candidate's confidence (0 to 0.99) and the reasons shown with it.
std::pair<double, std::vector<std::string>> scoreFuzzyPair(const TransactionRecord& recA,
                                                           const TransactionRecord& recB, int64_t amtA,
                                                           int64_t fuzzyWindow, int64_t fuzzyAmtTol);

// scoreFuzzyPair in steps, for a scan that scores one row against many: the
// parts that need no description first, with a ceiling no description can
// lift the confidence past, then the confidence, and the reasons only for the
// pair that is kept. Each step adds the parts in scoreFuzzyPair's order.

struct FuzzyPairParts {
    double amountAndDate;
    ReferenceRelation reference;
};

FuzzyPairParts fuzzyPairParts(const TransactionRecord& recA, const TransactionRecord& recB, int64_t amtA,
                              int64_t fuzzyWindow, int64_t fuzzyAmtTol);
double fuzzyCeiling(const FuzzyPairParts& parts);
double fuzzyConfidence(const FuzzyPairParts& parts, double similarity);
std::vector<std::string> fuzzyReasons(const TransactionRecord& recA, const TransactionRecord& recB,
                                      int64_t amtA, double similarity, ReferenceRelation reference);

// A row's description in the forms the fuzzy similarity reads, derived once
// per row instead of once per pair. The token set points into the record.
struct FuzzyDescription {
    std::vector<std::string_view> tokens;
    ComparableCharacters characters; // of the lower-cased text
    static FuzzyDescription of(const TransactionRecord& record);
};

// The descriptions' similarity, 0 to 1, as scoreFuzzyPair weighs it.
double descriptionSimilarity(const FuzzyDescription& a, const FuzzyDescription& b);

} // namespace tallyfold::reconciliation
