#include "App/ResultSearch.h"

#include "Models/CentsFormatter.h"
#include "Models/UnicodeText.h"

#include <algorithm>

namespace tallyfold::ResultSearch {
namespace {

char asciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::vector<const MatchGroup*> allGroups(const ReconciliationResult& result) {
    std::vector<const MatchGroup*> groups;
    groups.reserve(result.matches.size());
    for (const MatchGroup& group : result.matches) {
        groups.push_back(&group);
    }
    return groups;
}

std::vector<const MatchGroup*> tabGroups(const ReconciliationResult& result, ResultFilterTab tab) {
    switch (tab) {
    case ResultFilterTab::allMatches:
        return allGroups(result);
    case ResultFilterTab::exactOneToOne:
        return result.exactMatches();
    case ResultFilterTab::batchedOneToN:
        return result.batchedMatches();
    case ResultFilterTab::fuzzyReview:
        return result.fuzzyMatches();
    case ResultFilterTab::unmatchedA:
    case ResultFilterTab::unmatchedB:
        break;
    }
    return {};
}

bool rowsMatch(const std::vector<TransactionRecord>& rows, std::string_view query) {
    return std::any_of(rows.begin(), rows.end(), [&](const TransactionRecord& row) {
        return containsQuery(row.description, query) || containsQuery(row.reference, query);
    });
}

} // namespace

std::string normalizedQuery(std::string_view searchQuery) {
    return unicode::toLower(unicode::trimWhitespace(searchQuery));
}

bool containsQuery(std::string_view text, std::string_view normalizedQuery) {
    // Most exported texts are ASCII: compare lower-cased bytes in place rather
    // than building a lower-cased copy. ASCII text lower-cases to ASCII, so a
    // query with other characters cannot match it either way.
    if (unicode::isAscii(text)) {
        const auto it = std::search(text.begin(), text.end(), normalizedQuery.begin(), normalizedQuery.end(),
                                    [](char t, char q) { return asciiLower(t) == q; });
        return it != text.end() || normalizedQuery.empty();
    }
    return unicode::toLower(text).find(normalizedQuery) != std::string::npos;
}

bool groupMatches(const MatchGroup& group, std::string_view normalizedQuery,
                  std::string_view currencySymbol) {
    if (containsQuery(group.summaryDescription(), normalizedQuery) ||
        containsQuery(group.primaryDateString(), normalizedQuery)) {
        return true;
    }
    const bool inReasons =
        std::any_of(group.reasons.begin(), group.reasons.end(),
                    [&](const std::string& reason) { return containsQuery(reason, normalizedQuery); });
    return inReasons || rowsMatch(group.sourceARows, normalizedQuery) ||
           rowsMatch(group.sourceBRows, normalizedQuery) ||
           containsQuery(CentsFormatter::format(group.totalBCents, currencySymbol), normalizedQuery);
}

bool recordMatches(const TransactionRecord& record, std::string_view normalizedQuery,
                   std::string_view currencySymbol) {
    return containsQuery(record.description, normalizedQuery) ||
           containsQuery(record.reference, normalizedQuery) ||
           containsQuery(record.dateString, normalizedQuery) ||
           containsQuery(CentsFormatter::format(record.amountCents, currencySymbol), normalizedQuery);
}

std::vector<const MatchGroup*> filterMatches(const ReconciliationResult& result, ResultFilterTab tab,
                                             std::string_view searchQuery, std::string_view currencySymbol) {
    std::vector<const MatchGroup*> groups = tabGroups(result, tab);
    const std::string query = normalizedQuery(searchQuery);
    if (!query.empty()) {
        std::erase_if(groups,
                      [&](const MatchGroup* group) { return !groupMatches(*group, query, currencySymbol); });
    }
    return groups;
}

std::vector<const TransactionRecord*> filterRecords(const CowList<TransactionRecord>& records,
                                                    std::string_view searchQuery,
                                                    std::string_view currencySymbol) {
    const std::string query = normalizedQuery(searchQuery);
    std::vector<const TransactionRecord*> kept;
    for (const TransactionRecord& record : records) {
        if (query.empty() || recordMatches(record, query, currencySymbol)) {
            kept.push_back(&record);
        }
    }
    return kept;
}

} // namespace tallyfold::ResultSearch
