#pragma once

#include <cstdio>
#include <cstdlib>

namespace tallyfold::fuzzing {

// A broken invariant: says which and ends the run, which the fuzzer records
// as a crash with its input.
inline void require(bool holds, const char* invariant) {
    if (!holds) {
        std::fprintf(stderr, "invariant broken: %s\n", invariant);
        std::abort();
    }
}

} // namespace tallyfold::fuzzing
