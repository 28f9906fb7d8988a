#pragma once

#include "Models/TransactionRecord.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The scores that rank the candidates of one A row.
namespace tallyfold::reconciliation {

// Ranks the candidates of one A row in the exact pass; only compared, never shown.
double scoreExactPair(const TransactionRecord& a, const TransactionRecord& b, int64_t amountDiff);

// scoreExactPair in two steps that add the parts in the same order: all but
// the description, which can add at most maxDescriptionScore, then the description.
constexpr double maxDescriptionScore = 15;
double exactScoreBeforeDescription(const TransactionRecord& a, const TransactionRecord& b,
                                   int64_t amountDiff);
double exactScoreWithDescription(double scoreBeforeDescription, const TransactionRecord& a,
                                 const TransactionRecord& b);

// A fuzzy candidate's confidence (0 to 0.99) and the reasons shown with it.
std::pair<double, std::vector<std::string>> scoreFuzzyPair(const TransactionRecord& recA,
                                                           const TransactionRecord& recB, int64_t amtA,
                                                           int64_t fuzzyWindow, int64_t fuzzyAmtTol);

} // namespace tallyfold::reconciliation
