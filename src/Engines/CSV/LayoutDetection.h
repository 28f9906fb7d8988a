#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The delimiter and the header line, guessed from the sample lines.
namespace tallyfold::csv {

std::string detectDelimiter(const std::vector<std::string_view>& sampleLines);
std::size_t detectHeaderLineIndex(const std::vector<std::string_view>& sampleLines,
                                  std::string_view delimiter);

} // namespace tallyfold::csv
