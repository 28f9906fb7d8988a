#pragma once

#include "Platform/WorkPool.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace tallyfold::export_detail {

// Appends the text of items 0 to count - 1 to `out` (a std::string or a
// TextSink), in order. The items' texts are independent, and reading a million
// records is bound by memory latency rather than by arithmetic, so a long list
// is cut into slices of a fixed number of items that are built on the pool's
// threads, a round of one slice per thread at a time, and handed to `out` in
// order after each round. `out` thus receives the list a few megabytes at a
// time and never waits for all of it; the bytes are the same as from one loop,
// whatever the number of threads. `appendItem(std::string&, index)` must only
// read shared data.
template <class Out, class AppendItem>
void appendInSlices(WorkPool& pool, Out& out, std::size_t count, std::size_t bytesPerItem,
                    const AppendItem& appendItem) {
    constexpr std::size_t kItemsPerSlice = 4 * 1024;
    if (count <= kItemsPerSlice || pool.threadCount() == 1) {
        std::string text;
        for (std::size_t begin = 0; begin < count; begin += kItemsPerSlice) {
            text.clear();
            for (std::size_t i = begin; i < std::min(count, begin + kItemsPerSlice); ++i) {
                appendItem(text, i);
            }
            out.append(text);
        }
        return;
    }
    const std::size_t sliceCount = (count + kItemsPerSlice - 1) / kItemsPerSlice;
    // Each slice is built in a string of its own: the parts' headers share
    // cache lines, and updating them on every append would stall the others.
    std::vector<std::string> parts(std::min(sliceCount, pool.threadCount()));
    for (std::size_t first = 0; first < sliceCount; first += parts.size()) {
        const std::size_t round = std::min(parts.size(), sliceCount - first);
        pool.parallelFor(round, [&](std::size_t p) {
            const std::size_t begin = (first + p) * kItemsPerSlice;
            const std::size_t end = std::min(count, begin + kItemsPerSlice);
            std::string part;
            part.reserve((end - begin) * bytesPerItem);
            for (std::size_t i = begin; i < end; ++i) {
                appendItem(part, i);
            }
            parts[p] = std::move(part);
        });
        for (std::size_t p = 0; p < round; ++p) {
            out.append(parts[p]);
        }
    }
}

} // namespace tallyfold::export_detail
