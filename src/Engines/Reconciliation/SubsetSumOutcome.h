#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace tallyfold {

// What a bounded subset-sum search found: the ids of the chosen candidates in
// the order the search chose them (absent when nothing qualified), and whether
// the deadline cut the search short. A search that timed out can still carry
// the best subset it had found by then.
struct SubsetSumOutcome {
    std::optional<std::vector<int64_t>> indices;
    bool timedOut = false;

    friend bool operator==(const SubsetSumOutcome&, const SubsetSumOutcome&) = default;
};

} // namespace tallyfold
