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

// Tells whether a text, lower-cased, contains the normalised query. Keeps one
// buffer for the lower-cased text, so a pass over many texts allocates little.
class QueryMatcher {
  public:
    explicit QueryMatcher(std::string_view searchQuery) : query_(normalizedQuery(searchQuery)) {}
    bool empty() const { return query_.empty(); }
    bool matches(std::string_view text);

  private:
    std::string query_;
    std::string lowered_;
};

// Whether any of these texts holds the query: the group's summary and primary
// date, its reasons, each A record's description and reference, each B
// record's, and the B total formatted with the screen's currency symbol.
bool groupMatches(const MatchGroup& group, QueryMatcher& query, std::string_view currencySymbol);
// The same over a record's description, reference, date text and amount.
bool recordMatches(const TransactionRecord& record, QueryMatcher& query, std::string_view currencySymbol);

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
