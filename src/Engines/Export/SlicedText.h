#pragma once

#include "Engines/Export/LargeBuffer.h"

#include <algorithm>
#include <cstddef>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace tallyfold::export_detail {

// Appends the text of items 0 to count - 1 to `out`, in order. The items'
// texts are independent, and reading a million records is bound by memory
// latency rather than by arithmetic, so a long list is cut into contiguous
// slices that are built on threads of their own and then joined in order; the
// bytes are the same as from one loop. `appendItem(std::string&, index)`
// must only read shared data.
template <class AppendItem>
void appendInSlices(std::string& out, std::size_t count, std::size_t bytesPerItem,
                    const AppendItem& appendItem) {
    constexpr std::size_t kItemsPerSlice = 32 * 1024;
    const std::size_t slices = std::clamp<std::size_t>(
        std::min<std::size_t>(count / kItemsPerSlice, std::thread::hardware_concurrency()), 1, 8);
    const auto buildSlice = [&](std::size_t begin, std::size_t end) {
        std::string part;
        reserveLargeBuffer(part, (end - begin) * bytesPerItem);
        for (std::size_t i = begin; i < end; ++i) {
            appendItem(part, i);
        }
        return part;
    };
    if (slices == 1) {
        for (std::size_t i = 0; i < count; ++i) {
            appendItem(out, i);
        }
        return;
    }
    std::vector<std::future<std::string>> parts;
    for (std::size_t s = 0; s < slices; ++s) {
        parts.push_back(
            std::async(std::launch::async, buildSlice, count * s / slices, count * (s + 1) / slices));
    }
    for (auto& part : parts) {
        out.append(part.get());
    }
}

} // namespace tallyfold::export_detail
