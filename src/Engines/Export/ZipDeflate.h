#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// zlib's CRC-32 and raw deflate as the ZIP container uses them.
namespace tallyfold::export_detail {

// CRC-32 of at most 4 GiB - 1 bytes (larger entries are refused before this).
uint32_t computeCRC32(std::string_view data);

// The raw deflate stream (no zlib header or trailer) at zlib's default level;
// empty for empty input; absent when zlib fails or cannot finish in one call.
std::optional<std::string> rawDeflate(std::string_view data);

} // namespace tallyfold::export_detail
