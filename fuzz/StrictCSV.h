#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallyfold::fuzzing {

// Reads text by RFC 4180 without any tolerance: every record, the last one
// too, ends with CR LF; a field is either plain (no comma, double quote, CR or
// LF in it) or quoted (double quotes inside doubled, the closing quote right
// before a comma or the record's end). Anything else gives nothing.
std::optional<std::vector<std::vector<std::string>>> readStrictCSV(std::string_view text);

} // namespace tallyfold::fuzzing
