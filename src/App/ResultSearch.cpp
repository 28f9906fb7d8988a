#include "App/ResultSearch.h"

#include "Models/CentsFormatter.h"
#include "Models/UnicodeText.h"
#include "Platform/WorkPool.h"

#include <algorithm>
#include <unicode/uchar.h>

namespace tallyfold::ResultSearch {
namespace {

// Lower-cases `text` into `out` without ICU when every non-ASCII character is
// uncased (dashes, symbols, most scripts' punctuation): exported descriptions
// are mostly ASCII with an occasional dash. False when a character needs the
// full mapping, or the text is not valid UTF-8.
bool lowerCaseSimply(std::string_view text, std::string& out) {
    // Neither step changes a character's length, so the text is rewritten in place.
    out.assign(text);
    std::size_t pos = 0;
    while (pos < out.size()) {
        const char c = out[pos];
        if (static_cast<unsigned char>(c) < 0x80) {
            if (c >= 'A' && c <= 'Z') {
                out[pos] = static_cast<char>(c - 'A' + 'a');
            }
            ++pos;
            continue;
        }
        const char32_t codePoint = unicode::nextCodePoint(out, pos);
        if (codePoint == U'\uFFFD' ||
            u_tolower(static_cast<UChar32>(codePoint)) != static_cast<UChar32>(codePoint)) {
            return false;
        }
    }
    return true;
}

std::vector<const MatchGroup*> tabGroups(const ReconciliationResult& result, ResultFilterTab tab) {
    std::vector<const MatchGroup*> groups;
    if (tabInfo(tab).unmatchedSide) {
        return groups;
    }
    groups.reserve(result.matches.size());
    for (const MatchGroup& group : result.matches) {
        if (tabShows(tab, group.kind)) {
            groups.push_back(&group);
        }
    }
    return groups;
}

} // namespace

std::string normalizedQuery(std::string_view searchQuery) {
    return unicode::toLower(unicode::trimWhitespace(searchQuery));
}

std::string_view lowered(std::string_view text, std::string& buffer) {
    if (!lowerCaseSimply(text, buffer)) {
        buffer = unicode::toLower(text);
    }
    return buffer;
}

bool QueryMatcher::matches(std::string_view text) {
    return lowered(text, lowered_).find(query_) != std::string_view::npos;
}

bool groupMatches(const MatchGroup& group, QueryMatcher& query, std::string_view currencySymbol) {
    return anySearchText(group, currencySymbol, [&](std::string_view text) { return query.matches(text); });
}

bool recordMatches(const TransactionRecord& record, QueryMatcher& query, std::string_view currencySymbol) {
    return query.matches(record.description) || query.matches(record.reference) ||
           query.matches(record.dateString) ||
           query.matches(CentsFormatter::format(record.amountCents, currencySymbol));
}

std::vector<const MatchGroup*> filterMatches(const ReconciliationResult& result, ResultFilterTab tab,
                                             std::string_view searchQuery, std::string_view currencySymbol) {
    std::vector<const MatchGroup*> groups = tabGroups(result, tab);
    if (QueryMatcher(searchQuery).empty()) {
        return groups;
    }
    // A million-row result holds too much text for one core to read within a
    // keystroke: slices of the list are tested side by side, each with its own
    // matcher, and the kept groups stay in list order.
    WorkPool& pool = WorkPool::shared();
    const std::size_t slices = std::clamp<std::size_t>(pool.threadCount(), 1, 8);
    std::vector<char> keep(groups.size(), 0);
    pool.parallelFor(slices, [&](std::size_t s) {
        QueryMatcher query(searchQuery);
        for (std::size_t i = groups.size() * s / slices; i < groups.size() * (s + 1) / slices; ++i) {
            keep[i] = groupMatches(*groups[i], query, currencySymbol) ? 1 : 0;
        }
    });
    std::size_t kept = 0;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        if (keep[i]) {
            groups[kept++] = groups[i];
        }
    }
    groups.resize(kept);
    return groups;
}

std::vector<const TransactionRecord*> filterRecords(const CowList<TransactionRecord>& records,
                                                    std::string_view searchQuery,
                                                    std::string_view currencySymbol) {
    QueryMatcher query(searchQuery);
    std::vector<const TransactionRecord*> kept;
    for (const TransactionRecord& record : records) {
        if (query.empty() || recordMatches(record, query, currencySymbol)) {
            kept.push_back(&record);
        }
    }
    return kept;
}

} // namespace tallyfold::ResultSearch
