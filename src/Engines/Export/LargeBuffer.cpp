/*
 * Reserves the string's capacity, then advises huge pages over all of it, which may exceed the
 * request.
 */
#include "Engines/Export/LargeBuffer.h"

#include "Platform/HugePages.h"

namespace tallyfold::export_detail {

void reserveLargeBuffer(std::string& buffer, std::size_t bytes) {
    buffer.reserve(bytes);
    adviseHugePages(buffer.data(), buffer.capacity());
}

} // namespace tallyfold::export_detail
