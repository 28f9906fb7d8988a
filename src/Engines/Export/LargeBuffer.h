#pragma once

#include <cstddef>
#include <string>

// Sheets, the report and the archive are each written once into one large
// buffer, with huge pages behind it where the system offers them
// (Platform/HugePages.h); elsewhere this is a plain reserve.
namespace tallyfold::export_detail {

// Reserves room for `bytes` and asks for huge pages behind it.
void reserveLargeBuffer(std::string& buffer, std::size_t bytes);

} // namespace tallyfold::export_detail
