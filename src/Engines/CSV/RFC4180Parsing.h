#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The tokeniser (RFC4180Tokenizer.h) collected into rows of cells, by bytes
// or by user-perceived characters.
namespace tallyfold::csv {

std::vector<std::vector<std::string>> parseRFC4180(std::string_view text, std::string_view delimiter,
                                                   std::optional<std::size_t> maxLogicalRows);
std::vector<std::vector<std::string>> parseRFC4180Unicode(std::string_view text, std::string_view delimiter,
                                                          std::optional<std::size_t> maxLogicalRows);

} // namespace tallyfold::csv
