#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tallyfold::reconciliation {

// The run of an index array that holds each amount, in one flat table with
// open addressing. The exact pass looks up one or two amounts per A row; a
// node-based map costs two cache misses per lookup, this table one.
class AmountRunTable {
  public:
    struct Run {
        std::size_t begin = 0;
        std::size_t end = 0; // a run is never empty, so an empty one marks a free slot
    };

    // Room for `runCount` amounts, the table at most half full.
    explicit AmountRunTable(std::size_t runCount)
        : slots_(std::bit_ceil(2 * runCount + 2)), mask_(slots_.size() - 1) {}

    // Each amount is inserted once, with a non-empty run.
    void insert(int64_t amount, Run run) {
        std::size_t slot = home(amount);
        while (slots_[slot].run.end != 0) {
            slot = (slot + 1) & mask_;
        }
        slots_[slot] = {amount, run};
    }

    const Run* find(int64_t amount) const {
        for (std::size_t slot = home(amount);; slot = (slot + 1) & mask_) {
            const Slot& candidate = slots_[slot];
            if (candidate.run.end == 0) {
                return nullptr;
            }
            if (candidate.amount == amount) {
                return &candidate.run;
            }
        }
    }

  private:
    struct Slot {
        int64_t amount = 0;
        Run run;
    };

    // Fibonacci hashing spreads amounts that differ only in their low digits.
    std::size_t home(int64_t amount) const {
        return static_cast<std::size_t>((static_cast<uint64_t>(amount) * 0x9E3779B97F4A7C15ULL) >> 32) &
               mask_;
    }

    std::vector<Slot> slots_;
    std::size_t mask_;
};

} // namespace tallyfold::reconciliation
