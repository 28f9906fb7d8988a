#pragma once

#include <algorithm>
#include <cstddef>
#include <future>
#include <thread>
#include <vector>

namespace tallyfold {

// Runs `work(slice, begin, end)` over up to eight consecutive slices of
// [0, count) side by side and returns when all are done. A million-row result
// holds too much text for one core to read within a keystroke; each slice
// writes only its own outputs, so the outcome does not depend on the order
// the slices finish in.
template <class Work> void forEachSlice(std::size_t count, Work work) {
    const std::size_t slices = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 8);
    const std::size_t sliceSize = std::max<std::size_t>(1, (count + slices - 1) / slices);
    std::vector<std::future<void>> running;
    std::size_t slice = 0;
    for (std::size_t begin = 0; begin < count; begin += sliceSize, ++slice) {
        const std::size_t end = std::min(count, begin + sliceSize);
        running.push_back(
            std::async(std::launch::async, [&work, slice, begin, end] { work(slice, begin, end); }));
    }
    for (auto& running_slice : running) {
        running_slice.get();
    }
}

// The number of slices forEachSlice makes of `count` items.
inline std::size_t sliceCount(std::size_t count) {
    const std::size_t slices = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 8);
    const std::size_t sliceSize = std::max<std::size_t>(1, (count + slices - 1) / slices);
    return (count + sliceSize - 1) / sliceSize;
}

} // namespace tallyfold
