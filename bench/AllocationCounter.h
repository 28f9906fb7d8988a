#pragma once

#include <cstdint>

namespace tallyfold::bench {

// Number of calls to the global operator new since the program started. A
// program that links AllocationCounter.cpp counts every heap allocation made
// through new (std::string, std::vector and the like).
uint64_t allocationCount();

} // namespace tallyfold::bench
