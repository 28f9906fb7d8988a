#pragma once

#include "Engines/Export/LargeBuffer.h"
#include "Platform/WorkPool.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace tallyfold::export_detail {

// Appends the text of items 0 to count - 1 to `out`, in order. The items'
// texts are independent, and reading a million records is bound by memory
// latency rather than by arithmetic, so a long list is cut into contiguous
// slices that are built on the pool's threads and then joined in order; the
// bytes are the same as from one loop, whatever the number of threads.
// `appendItem(std::string&, index)` must only read shared data.
template <class AppendItem>
void appendInSlices(WorkPool& pool, std::string& out, std::size_t count, std::size_t bytesPerItem,
                    const AppendItem& appendItem) {
    constexpr std::size_t kItemsPerSlice = 32 * 1024;
    const std::size_t slices =
        std::clamp<std::size_t>(std::min(count / kItemsPerSlice, pool.threadCount()), 1, 8);
    if (slices == 1) {
        for (std::size_t i = 0; i < count; ++i) {
            appendItem(out, i);
        }
        return;
    }
    std::vector<std::string> parts(slices);
    pool.parallelFor(slices, [&](std::size_t s) {
        const std::size_t begin = count * s / slices;
        const std::size_t end = count * (s + 1) / slices;
        // Built in a string of its own: the parts' headers share cache lines,
        // and updating them on every append would stall the other slices.
        std::string part;
        reserveLargeBuffer(part, (end - begin) * bytesPerItem);
        for (std::size_t i = begin; i < end; ++i) {
            appendItem(part, i);
        }
        parts[s] = std::move(part);
    });
    for (const std::string& part : parts) {
        out.append(part);
    }
}

} // namespace tallyfold::export_detail
