#pragma once

#include "Models/CentsFormatter.h"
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

// `text` lower-cased as the filters compare it, written into `buffer`.
std::string_view lowered(std::string_view text, std::string& buffer);

// Tells whether a text, lower-cased, contains the normalised query. Keeps one
// buffer for the lower-cased text, so a pass over many texts allocates little.
class QueryMatcher {
  public:
    explicit QueryMatcher(std::string_view searchQuery) : query_(normalizedQuery(searchQuery)) {}
    bool empty() const { return query_.empty(); }
    const std::string& query() const { return query_; }
    bool matches(std::string_view text);

  private:
    std::string query_;
    std::string lowered_;
};

// Calls `visit` with each text of the group that a query is looked for in,
// until it returns true; returns whether it did. The texts: the group's
// summary and primary date, its reasons, each A record's description and
// reference, each B record's, and the B total formatted with the screen's
// currency symbol. Whether any holds the query does not depend on their
// order, so the cheap ones come first; a one-to-one group's summary is one of
// its descriptions, which are visited anyway.
template <class Visit>
bool anySearchText(const MatchGroup& group, std::string_view currencySymbol, Visit&& visit) {
    for (const auto* rows : {&group.sourceARows, &group.sourceBRows}) {
        for (const TransactionRecord& row : *rows) {
            if (visit(std::string_view(row.description)) || visit(std::string_view(row.reference))) {
                return true;
            }
        }
    }
    for (const std::string& reason : group.reasons) {
        if (visit(std::string_view(reason))) {
            return true;
        }
    }
    const bool oneToOne = group.sourceARows.size() == 1 && group.sourceBRows.size() == 1;
    return (!oneToOne && visit(std::string_view(group.summaryDescription()))) ||
           visit(std::string_view(group.primaryDateString())) ||
           visit(std::string_view(CentsFormatter::format(group.totalBCents, currencySymbol)));
}

// Whether any of the group's search texts holds the query.
bool groupMatches(const MatchGroup& group, QueryMatcher& query, std::string_view currencySymbol);
// The same over a record's description, reference, date text and amount.
bool recordMatches(const TransactionRecord& record, QueryMatcher& query, std::string_view currencySymbol);

// Whether the tab lists groups of this kind.
constexpr bool tabShows(ResultFilterTab tab, MatchKind kind) {
    return tabInfo(tab).kinds.contains(kind);
}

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
