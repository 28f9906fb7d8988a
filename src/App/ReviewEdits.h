#pragma once

#include "Models/ReconciliationResult.h"
#include "Models/Uuid.h"

#include <cstddef>
#include <optional>
#include <vector>

// The changes a reviewer makes to a reconciliation result. Each touches only the
// chunks of the result's lists that it changes, so copies taken for undo keep
// sharing the rest.
namespace tallyfold::ReviewEdits {

// Position of the group with this id in `result.matches`.
std::optional<std::size_t> findGroup(const ReconciliationResult& result, const Uuid& id);

// The id of the first group, which the selection falls back to.
std::optional<Uuid> firstGroupID(const ReconciliationResult& result);

// Marks the group approved; returns whether its status changed.
bool approve(ReconciliationResult& result, std::size_t groupIndex);

// Removes the group and returns its rows to the unmatched lists, each list kept
// in ascending (day number, row index) order; a row without a date counts as
// day 0. Returns the removed group's id.
Uuid returnToUnmatched(ReconciliationResult& result, std::size_t groupIndex);

// Takes the given rows out of the unmatched lists (rows not found there still
// join the group) and puts a new approved manual group first. The variance is
// taken against the A net total when `useNetForVariance`, else the A gross.
// Returns the new group's id.
Uuid linkManually(ReconciliationResult& result, const std::vector<TransactionRecord>& sourceARows,
                  const std::vector<TransactionRecord>& sourceBRows, bool useNetForVariance);

} // namespace tallyfold::ReviewEdits
