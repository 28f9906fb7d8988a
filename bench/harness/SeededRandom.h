#pragma once

#include <cstdint>
#include <random>

namespace tallyfold::bench {

// Draws from one 64-bit Mersenne Twister, whose output the C++ standard fixes.
// The distributions are written here instead of taken from <random>, whose
// distributions differ between standard libraries: a seed must give the same
// files everywhere.
class SeededRandom {
  public:
    explicit SeededRandom(uint64_t seed) : engine_(seed) {}

    uint64_t bits() { return engine_(); }

    // Uniform in [0, bound) for bound > 0. The modulo bias is far below 2^-40
    // for the small bounds used here.
    uint64_t below(uint64_t bound) { return engine_() % bound; }

    // Uniform in [low, high].
    int64_t between(int64_t low, int64_t high) {
        return low + static_cast<int64_t>(below(static_cast<uint64_t>(high - low) + 1));
    }

    bool percent(uint64_t chance) { return below(100) < chance; }

  private:
    std::mt19937_64 engine_;
};

} // namespace tallyfold::bench
