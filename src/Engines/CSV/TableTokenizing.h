#pragma once

#include "Engines/CSV/CSVRows.h"
#include "Engines/CSV/TextDecoding.h"

#include <cstddef>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

// The parse's tokenising stage: the header row's cells and the data rows
// below it, from text whose layout has been detected.
namespace tallyfold::csv {

struct RowLayout {
    std::string_view delimiter;
    std::size_t headerIndex = 0;                // rows above the header are skipped
    std::size_t dataRowEnd = SIZE_MAX;          // rows from here on are read but not kept
    std::optional<std::size_t> logicalRowLimit; // tokenising stops after this many rows
    std::size_t expectedRows = 0;               // room reserved up front
};

struct TableCells {
    std::vector<std::string> headerCells;
    CSVRows rows; // non-blank data rows, cut to the header's width
};

// Writes the cells over the text, which becomes the rows' storage, when the
// delimiter is one ASCII byte; copies them otherwise. Throws DirtyCSVError
// (noHeaderFound) unless the header row exists and it or a row below it holds
// text, and Cancelled.
TableCells tokenizeTable(DecodedText text, const RowLayout& layout, const std::stop_token& stop);

// The same, always copying the cells, as RFC4180Tokenizer.h splits them. The
// reference the in-place tokenising is tested against.
TableCells tokenizeTableCopying(std::string_view text, const RowLayout& layout, const std::stop_token& stop);

} // namespace tallyfold::csv
