#pragma once

#include "Engines/CSV/CSVRows.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tallyfold {

// One parsed file: its detected layout, the cleaned header names and the data
// rows below the header, each as wide as the header.
struct ParsedCSVTable {
    std::string fileName;                         // shown for the source
    std::optional<std::filesystem::path> fileURL; // absent for the built-in demo data
    std::string delimiter;                        // one user-perceived character, UTF-8
    std::string encodingName;                     // the decoding that succeeded
    int64_t skippedPreambleRows = 0;              // lines above the header, blank ones included
    std::vector<std::string> headers;
    CSVRows rows;
    double parseDurationMs = 0;
    bool isEuropeanDecimalHint = false; // amounts are read with the decimal comma preferred
    bool prefersDayFirstDate = false;   // ambiguous dates are read day first

    std::size_t rowCount() const { return rows.size(); }
    // "Comma (,)", "Semicolon (;)", "Tab (\t)" (a backslash and t), "Pipe (|)", else the delimiter itself.
    std::string delimiterDisplayName() const;

    friend bool operator==(const ParsedCSVTable&, const ParsedCSVTable&) = default;
};

} // namespace tallyfold
