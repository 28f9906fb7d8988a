/*
 * Applies a reviewer's edits to a reconciliation result in place. Approving changes one group's
 * status. Returning a group removes it and merges its rows back into the two unmatched lists,
 * which are kept in (day number, row index) order. Linking takes rows out of those lists and adds
 * a new manual group at the front. The unmatched lists are matched by record id when rows are
 * removed, and by sort key when rows are inserted.
 */
#include "App/ReviewEdits.h"

#include <algorithm>
#include <string>
#include <utility>

namespace tallyfold::ReviewEdits {
namespace {

std::pair<int64_t, int64_t> unmatchedOrderKey(const TransactionRecord& record) {
    // An undated row 7 gets the key (0, 7), so it sorts before any dated row, such as one with the
    // key (3, 2).
    return {record.dayNumber.value_or(0), record.rowIndex};
}

bool unmatchedOrder(const TransactionRecord& a, const TransactionRecord& b) {
    return unmatchedOrderKey(a) < unmatchedOrderKey(b);
}

// First position whose record sorts after `record`: inserting there keeps the
// list sorted and places the record after its equals, as a stable sort of the
// list with the record appended would.
std::size_t upperBound(const CowList<TransactionRecord>& list, const TransactionRecord& record) {
    std::size_t low = 0;
    std::size_t high = list.size();
    while (low < high) {
        const std::size_t mid = low + (high - low) / 2;
        // The comparison is strict, so equal keys move `low` past them. For keys
        // (1,1),(2,5),(2,5),(3,0), inserting another (2,5) returns 3.
        if (unmatchedOrder(record, list[mid])) {
            high = mid;
        } else {
            low = mid + 1;
        }
    }
    return low;
}

void returnRows(CowList<TransactionRecord>& list, const std::vector<TransactionRecord>& rows) {
    if (rows.empty()) {
        return;
    }
    // After the first return the list stays sorted, so later returns only
    // insert; the engine's own order (input order) needs one full sort.
    if (std::is_sorted(list.begin(), list.end(), unmatchedOrder)) {
        for (const TransactionRecord& row : rows) {
            list.insert(upperBound(list, row), row);
        }
        return;
    }
    // This is the unsorted case: all rows are copied out, appended and stable-sorted, so equal
    // keys keep list order before the returned rows.
    std::vector<TransactionRecord> all = list.toVector();
    all.insert(all.end(), rows.begin(), rows.end());
    std::stable_sort(all.begin(), all.end(), unmatchedOrder);
    list = CowList<TransactionRecord>(std::move(all));
}

void removeRows(CowList<TransactionRecord>& list, const std::vector<TransactionRecord>& rows) {
    std::vector<Uuid> ids;
    ids.reserve(rows.size());
    for (const TransactionRecord& row : rows) {
        ids.push_back(row.id);
    }
    // Sorting the ids lets each record be tested by binary search. Duplicate ids do no harm.
    std::sort(ids.begin(), ids.end());
    // Every record whose id is among `rows` is erased. An id missing from the list is simply not
    // found.
    list.eraseIf([&](const TransactionRecord& record) {
        return std::binary_search(ids.begin(), ids.end(), record.id);
    });
}

} // namespace

std::optional<std::size_t> findGroup(const ReconciliationResult& result, const Uuid& id) {
    std::size_t index = 0;
    // This is a linear scan that returns the first group with the id.
    for (const MatchGroup& group : result.matches) {
        if (group.id == id) {
            return index;
        }
        ++index;
    }
    return std::nullopt;
}

std::optional<Uuid> firstGroupID(const ReconciliationResult& result) {
    if (result.matches.empty()) {
        return std::nullopt;
    }
    return result.matches.front().id;
}

bool approve(ReconciliationResult& result, std::size_t groupIndex) {
    // An already approved group returns early without calling update, so the list is not touched.
    if (result.matches[groupIndex].status == MatchStatus::approved) {
        return false;
    }
    result.matches.update(groupIndex, [](MatchGroup& group) { group.status = MatchStatus::approved; });
    return true;
}

Uuid returnToUnmatched(ReconciliationResult& result, std::size_t groupIndex) {
    // The group is copied before the erase because its rows and id are still needed afterwards.
    const MatchGroup group = result.matches[groupIndex];
    result.matches.erase(groupIndex);
    returnRows(result.unmatchedA, group.sourceARows);
    returnRows(result.unmatchedB, group.sourceBRows);
    return group.id;
}

Uuid linkManually(ReconciliationResult& result, const std::vector<TransactionRecord>& sourceARows,
                  const std::vector<TransactionRecord>& sourceBRows, bool useNetForVariance) {
    removeRows(result.unmatchedA, sourceARows);
    removeRows(result.unmatchedB, sourceBRows);
    // For two A rows and one B row, this reads "Manual link (2:1)".
    const std::string reason =
        "Manual link (" + std::to_string(sourceARows.size()) + ":" + std::to_string(sourceBRows.size()) + ")";
    MatchGroup group(Uuid::random(), MatchKind::manual, MatchStatus::approved, sourceARows, sourceBRows,
                     useNetForVariance, 1.0, {reason});
    const Uuid id = group.id;
    // Inserting at position 0 makes firstGroupID return this group.
    result.matches.insert(0, std::move(group));
    return id;
}

} // namespace tallyfold::ReviewEdits
