#pragma once

#include <cstddef>
#include <string>

// Sheets, the report and the archive are each written once into one large
// buffer. The first touch of every 4 KiB page costs a page fault, and on a
// virtual machine those faults can take longer than writing the text itself;
// transparent huge pages cut their number 512-fold. Where the system does not
// offer them, this is a plain reserve.
namespace tallyfold::export_detail {

// Reserves room for `bytes` and asks for huge pages behind it.
void reserveLargeBuffer(std::string& buffer, std::size_t bytes);

// Asks for huge pages behind the whole 4 KiB pages of a freshly allocated block.
void adviseHugePages(void* data, std::size_t bytes);

} // namespace tallyfold::export_detail
