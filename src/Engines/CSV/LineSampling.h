#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The lines the layout is guessed from, and the quote-aware counting and
// splitting of one line.
namespace tallyfold::csv {

// Up to `maxLines` lines from the start of the text; a line break inside quotes does not end a line.
std::vector<std::string_view> extractSampleLines(std::string_view text, std::size_t maxLines);
std::size_t countUnquotedOccurrences(std::string_view delimiter, std::string_view line);
std::vector<std::string> splitSingleLine(std::string_view line, std::string_view delimiter);

} // namespace tallyfold::csv
