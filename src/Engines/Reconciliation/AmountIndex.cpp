/*
 * Indexes the B rows by amount so a matching pass can find candidates quickly. The constructor
 * fills small sort keys in parallel, sorts them on the pool, and then lays out entries_ in sorted
 * order. Each entry holds its row position, its day and its reference key. Entries with a
 * non-empty reference are also filed as slots sorted by amount and key. Two run tables map each
 * amount to its run in entries_ and to its run in those slots. at() splits an amount's run into
 * undated and dated rows and narrows the dated rows to the date window by binary search.
 */
#include "Engines/Reconciliation/AmountIndex.h"

#include "Models/SaturatingMath.h"

#include <algorithm>
#include <tuple>

namespace tallyfold::reconciliation {
namespace {

// Sorts `items` on the pool: pieces of `piece` items each, then sorted runs
// merged in pairs until one is left.
template <class Item, class Before>
void sortOnPool(std::vector<Item>& items, std::size_t piece, Before before, WorkPool& pool) {
    // Ceiling division: 40000 items in pieces of 16384 give 3 pieces, and an empty vector gives 0.
    const std::size_t pieces = (items.size() + piece - 1) / piece;
    const auto at = [&](std::size_t index) {
        // Clamped to the end, so the last piece is short and ranges past the end are empty.
        return items.begin() + static_cast<std::ptrdiff_t>(std::min(index * piece, items.size()));
    };
    pool.parallelFor(pieces, [&](std::size_t p) { std::sort(at(p), at(p + 1), before); });
    // With 3 pieces, width 1 merges pieces 0 and 1, and merges piece 2 with an empty range. Width
    // 2 then merges [0,2) with [2,3).
    for (std::size_t width = 1; width < pieces; width *= 2) {
        pool.parallelFor((pieces + 2 * width - 1) / (2 * width), [&](std::size_t pair) {
            // The pairs in one round cover ranges that do not overlap, so the merges run
            // concurrently without conflict.
            std::inplace_merge(at(2 * pair * width), at((2 * pair + 1) * width), at((2 * pair + 2) * width),
                               before);
        });
    }
}

// Where each amount's items begin and end in `items`, sorted by amount.
template <class Item, class AmountOf>
AmountRunTable runsOf(const std::vector<Item>& items, AmountOf amountOf) {
    // Requires `items` sorted by amount, so each amount is one adjacent stretch and is counted
    // once.
    std::size_t runCount = 0;
    for (std::size_t k = 0; k < items.size(); ++k) {
        runCount += k == 0 || amountOf(items[k]) != amountOf(items[k - 1]) ? 1u : 0u;
    }
    AmountRunTable runs(runCount);
    for (std::size_t begin = 0; begin < items.size();) {
        std::size_t end = begin + 1;
        while (end < items.size() && amountOf(items[end]) == amountOf(items[begin])) {
            ++end;
        }
        // The run is half-open and never empty, which the table relies on to mark used slots.
        runs.insert(amountOf(items[begin]), {begin, end});
        begin = end;
    }
    return runs;
}

} // namespace

AmountIndex::AmountIndex(const std::vector<TransactionRecord>& rows, WorkPool& pool)
    : runs_(0), referenceRuns_(0) {
    // Ordered by amount, then undated before dated, then by day, and in
    // input order under each: every amount's rows form one run. The keys
    // are sorted apart from the records, which are large.
    struct Key {
        int64_t amount;
        bool dated;
        int64_t day;
        std::size_t position;
    };
    // Position is the last tie-break, so no two keys compare equal, and the unsorted-stable
    // std::sort still gives one order. Because false sorts before true, undated rows come first.
    const auto before = [](const Key& x, const Key& y) {
        return std::tie(x.amount, x.dated, x.day, x.position) <
               std::tie(y.amount, y.dated, y.day, y.position);
    };
    const std::size_t pieces = (rows.size() + rowsPerPiece - 1) / rowsPerPiece;
    const auto pieceBegin = [&](std::size_t piece) {
        return std::min(piece * rowsPerPiece, rows.size());
    };
    // Sized in advance, so each piece writes only its own indices.
    std::vector<Key> keys(rows.size());
    std::vector<ReferenceKey> references(rows.size());
    pool.parallelFor(pieces, [&](std::size_t piece) {
        for (std::size_t i = pieceBegin(piece); i < pieceBegin(piece + 1); ++i) {
            // An undated row stores day 0, but dated = false already places it before every dated
            // row.
            keys[i] = {rows[i].amountCents, rows[i].dayNumber.has_value(), rows[i].dayNumber.value_or(0), i};
            references[i] = ReferenceKey::of(rows[i].reference);
        }
    });
    sortOnPool(keys, rowsPerPiece, before, pool);
    entries_.resize(keys.size());
    pool.parallelFor(pieces, [&](std::size_t piece) {
        for (std::size_t k = pieceBegin(piece); k < pieceBegin(piece + 1); ++k) {
            // references is indexed by original row, and entries_[k] follows the sorted key k.
            entries_[k] = {keys[k].position, keys[k].dated ? std::optional(keys[k].day) : std::nullopt,
                           references[keys[k].position]};
        }
    });
    byReference_.reserve(entries_.size());
    for (std::size_t k = 0; k < entries_.size(); ++k) {
        const ReferenceKey& reference = entries_[k].reference;
        // Rows with an empty reference get no slot. A non-ASCII reference is filed under
        // unknownFolding.
        if (reference.length > 0) {
            byReference_.push_back(
                {keys[k].amount, reference.ascii ? reference.foldedHash : unknownFolding, k});
        }
    }
    sortOnPool(byReference_, rowsPerPiece, slotBefore, pool);
    // keys is still in the same order as entries_, so these runs index entries_ directly.
    runs_ = runsOf(keys, [](const Key& key) { return key.amount; });
    referenceRuns_ = runsOf(byReference_, [](const ReferenceSlot& slot) { return slot.amount; });
}

AmountIndex::Candidates AmountIndex::at(int64_t amount, std::optional<int64_t> day, int64_t tolerance) const {
    const AmountRunTable::Run* run = runs_.find(amount);
    if (run == nullptr) {
        return {};
    }
    // The sort puts undated rows first, so a single partition point separates the two groups.
    const std::span<const Entry> all = std::span(entries_).subspan(run->begin, run->end - run->begin);
    const auto firstDated =
        std::partition_point(all.begin(), all.end(), [](const Entry& e) { return !e.day.has_value(); });
    const std::span<const Entry> undated(all.begin(), firstDated);
    std::span<const Entry> dated(firstDated, all.end());
    if (day) {
        // Saturating, so an extreme day or tolerance cannot overflow. For example, day 100 with
        // tolerance 3 gives the window [97, 103].
        const int64_t low = subSaturating(*day, tolerance);
        const int64_t high = addSaturating(*day, tolerance);
        const auto from =
            std::partition_point(dated.begin(), dated.end(), [low](const Entry& e) { return *e.day < low; });
        const auto to =
            std::partition_point(from, dated.end(), [high](const Entry& e) { return *e.day <= high; });
        dated = std::span<const Entry>(from, to);
    }
    // Undated rows are always returned whole. Without a day, every dated row of the amount is
    // returned too.
    return {undated, dated};
}

} // namespace tallyfold::reconciliation
