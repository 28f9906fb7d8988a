#pragma once

#include "Models/CowList.h"
#include "Models/MatchGroup.h"
#include "Models/ReconciliationResult.h"
#include "Models/ResultFilterTab.h"
#include "Models/TransactionRecord.h"

#include <string>
#include <string_view>
#include <vector>

// The results table's filtering: which groups and records a typed query keeps.
// Every text is lower-cased afresh at each comparison; nothing is cached.
namespace tallyfold::ResultSearch {

// The query as the filters use it: trimmed at both ends, then lower-cased.
std::string normalizedQuery(std::string_view searchQuery);

// Whether `text`, lower-cased, contains the normalised query.
bool containsQuery(std::string_view text, std::string_view normalizedQuery);

// The texts are tried in a fixed order and the first hit decides: summary,
// date, reasons, each A record's description and reference, each B record's,
// then the B total formatted with the screen's currency symbol.
bool groupMatches(const MatchGroup& group, std::string_view normalizedQuery, std::string_view currencySymbol);
bool recordMatches(const TransactionRecord& record, std::string_view normalizedQuery,
                   std::string_view currencySymbol);

// The groups of the tab that satisfy the query, in list order. The pointers
// refer into `result` and stay valid while it is unchanged. The two unmatched
// tabs show no groups.
std::vector<const MatchGroup*> filterMatches(const ReconciliationResult& result, ResultFilterTab tab,
                                             std::string_view searchQuery, std::string_view currencySymbol);

// The records that satisfy the query, in list order; pointers into `records`.
std::vector<const TransactionRecord*> filterRecords(const CowList<TransactionRecord>& records,
                                                    std::string_view searchQuery,
                                                    std::string_view currencySymbol);

} // namespace tallyfold::ResultSearch
