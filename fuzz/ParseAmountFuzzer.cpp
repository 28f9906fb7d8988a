// Amount cells come straight from exported files: any bytes must give cents or
// nothing, never a crash or an overflow.

#include "Engines/CSV/DirtyCSVParser.h"

#include <cstdlib>
#include <limits>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const bool preferEuropeanDecimal : {false, true}) {
        const auto cents = tallyfold::DirtyCSVParser::parseAmountCents(text, preferEuropeanDecimal);
        // Amounts are read as magnitudes and then negated, so the most negative
        // value can never come out.
        if (cents && *cents == std::numeric_limits<int64_t>::min()) {
            std::abort();
        }
    }
    return 0;
}
