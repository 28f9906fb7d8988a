#include "Engines/Reconciliation/AmountIndex.h"

#include "Models/SaturatingMath.h"

#include <algorithm>
#include <tuple>

namespace tallyfold::reconciliation {

AmountIndex::AmountIndex(const std::vector<TransactionRecord>& rows, WorkPool& pool) : runs_(0) {
    // Ordered by amount, then undated before dated, then by day, and in
    // input order under each: every amount's rows form one run. The keys
    // are sorted apart from the records, which are large.
    struct Key {
        int64_t amount;
        bool dated;
        int64_t day;
        std::size_t position;
    };
    const auto before = [](const Key& x, const Key& y) {
        return std::tie(x.amount, x.dated, x.day, x.position) <
               std::tie(y.amount, y.dated, y.day, y.position);
    };
    const std::size_t pieces = (rows.size() + rowsPerPiece - 1) / rowsPerPiece;
    const auto pieceBegin = [&](std::size_t piece) {
        return std::min(piece * rowsPerPiece, rows.size());
    };
    std::vector<Key> keys(rows.size());
    std::vector<ReferenceKey> references(rows.size());
    pool.parallelFor(pieces, [&](std::size_t piece) {
        for (std::size_t i = pieceBegin(piece); i < pieceBegin(piece + 1); ++i) {
            keys[i] = {rows[i].amountCents, rows[i].dayNumber.has_value(), rows[i].dayNumber.value_or(0), i};
            references[i] = ReferenceKey::of(rows[i].reference);
        }
        std::sort(keys.begin() + static_cast<std::ptrdiff_t>(pieceBegin(piece)),
                  keys.begin() + static_cast<std::ptrdiff_t>(pieceBegin(piece + 1)), before);
    });
    // Sorted runs of `width` pieces are merged in pairs until one is left.
    for (std::size_t width = 1; width < pieces; width *= 2) {
        pool.parallelFor((pieces + 2 * width - 1) / (2 * width), [&](std::size_t pair) {
            const auto at = [&](std::size_t piece) {
                return keys.begin() + static_cast<std::ptrdiff_t>(pieceBegin(std::min(piece, pieces)));
            };
            std::inplace_merge(at(2 * pair * width), at((2 * pair + 1) * width), at((2 * pair + 2) * width),
                               before);
        });
    }
    entries_.resize(keys.size());
    pool.parallelFor(pieces, [&](std::size_t piece) {
        for (std::size_t k = pieceBegin(piece); k < pieceBegin(piece + 1); ++k) {
            entries_[k] = {keys[k].position, keys[k].dated ? std::optional(keys[k].day) : std::nullopt,
                           references[keys[k].position]};
        }
    });
    std::size_t runCount = 0;
    for (std::size_t k = 0; k < keys.size(); ++k) {
        runCount += k == 0 || keys[k].amount != keys[k - 1].amount ? 1u : 0u;
    }
    runs_ = AmountRunTable(runCount);
    for (std::size_t begin = 0; begin < keys.size();) {
        std::size_t end = begin + 1;
        while (end < keys.size() && keys[end].amount == keys[begin].amount) {
            ++end;
        }
        runs_.insert(keys[begin].amount, {begin, end});
        begin = end;
    }
}

AmountIndex::Candidates AmountIndex::at(int64_t amount, std::optional<int64_t> day, int64_t tolerance) const {
    const AmountRunTable::Run* run = runs_.find(amount);
    if (run == nullptr) {
        return {};
    }
    const std::span<const Entry> all = std::span(entries_).subspan(run->begin, run->end - run->begin);
    const auto firstDated =
        std::partition_point(all.begin(), all.end(), [](const Entry& e) { return !e.day.has_value(); });
    const std::span<const Entry> undated(all.begin(), firstDated);
    std::span<const Entry> dated(firstDated, all.end());
    if (day) {
        const int64_t low = subSaturating(*day, tolerance);
        const int64_t high = addSaturating(*day, tolerance);
        const auto from =
            std::partition_point(dated.begin(), dated.end(), [low](const Entry& e) { return *e.day < low; });
        const auto to =
            std::partition_point(from, dated.end(), [high](const Entry& e) { return *e.day <= high; });
        dated = std::span<const Entry>(from, to);
    }
    return {undated, dated};
}

} // namespace tallyfold::reconciliation
