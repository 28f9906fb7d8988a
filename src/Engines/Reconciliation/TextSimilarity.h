#pragma once

#include "Models/RecordText.h"

#include <string>
#include <string_view>
#include <vector>

// How alike two descriptions are, as the scoring compares them.
namespace tallyfold::reconciliation {

// Size of the intersection over the size of the union of the two token sets
// (repeats collapse); 0 when either list is empty.
double tokenJaccard(const std::vector<std::string>& a, const std::vector<std::string>& b);
double tokenJaccard(const RecordTokens& a, const RecordTokens& b);

// Jaro-Winkler similarity over user-perceived characters compared by
// canonical equivalence; only the first 64 characters of each text count.
double jaroWinkler(std::string_view a, std::string_view b);

} // namespace tallyfold::reconciliation
