#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tallyfold::reconciliation {

// The entries, sorted by their `key`, whose key lies in [low, high]; none when low > high.
template <typename Entry>
std::span<const Entry> entriesBetween(const std::vector<Entry>& entries, int64_t low, int64_t high) {
    if (low > high) {
        return {};
    }
    const auto first =
        std::partition_point(entries.begin(), entries.end(), [low](const Entry& e) { return e.key < low; });
    const auto last =
        std::partition_point(first, entries.end(), [high](const Entry& e) { return e.key <= high; });
    return {first, last};
}

// Row positions ordered by a key (an amount or a day number), then by position.
// The rows under one key, and the rows under every key of a range in ascending
// key order, form one contiguous run, so a scan over a range of days costs only
// the rows that exist in it, however wide the range is.
class PositionIndex {
  public:
    struct Entry {
        int64_t key;
        std::size_t position;
    };

    // keyOf(position) gives the row's key, or nothing to leave the row out.
    template <typename KeyOf> PositionIndex(std::size_t rowCount, KeyOf keyOf) {
        entries_.reserve(rowCount);
        for (std::size_t position = 0; position < rowCount; ++position) {
            if (const std::optional<int64_t> key = keyOf(position)) {
                entries_.push_back({*key, position});
            }
        }
        // Positions were added in ascending order, so a stable sort keeps them so under each key.
        std::stable_sort(entries_.begin(), entries_.end(),
                         [](const Entry& x, const Entry& y) { return x.key < y.key; });
    }

    // The rows whose key lies in [low, high]; none when low > high.
    std::span<const Entry> between(int64_t low, int64_t high) const {
        return entriesBetween(entries_, low, high);
    }

    std::span<const Entry> at(int64_t key) const { return between(key, key); }

  private:
    std::vector<Entry> entries_;
};

} // namespace tallyfold::reconciliation
