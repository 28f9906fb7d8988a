// Date cells come straight from exported files: any bytes must give a day or
// nothing, and a day's instant must be its day number's midnight.

#include "Engines/CSV/DirtyCSVParser.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using tallyfold::DirtyCSVParser;
    static const int64_t firstIsoDay = DirtyCSVParser::daysFromCivil(1970, 1, 1);
    static const int64_t lastIsoDay = DirtyCSVParser::daysFromCivil(2100, 12, 31);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const bool preferDayFirst : {false, true}) {
        const auto parsed = DirtyCSVParser::parseDate(text, preferDayFirst);
        if (!parsed) {
            continue;
        }
        if (parsed->date.time_since_epoch() != std::chrono::days{parsed->dayNumber}) {
            std::abort();
        }
        // Days of the years the numeric forms accept must read back from their text.
        const std::string day = DirtyCSVParser::formatDayNumber(parsed->dayNumber);
        if (parsed->dayNumber >= firstIsoDay && parsed->dayNumber <= lastIsoDay) {
            const auto reread = DirtyCSVParser::parseDate(day, preferDayFirst);
            if (!reread || reread->dayNumber != parsed->dayNumber) {
                std::abort();
            }
        }
    }
    return 0;
}
