#include "Engines/Export/ZipDeflate.h"

#include "Engines/Export/LargeBuffer.h"
#include "Platform/HugePages.h"

#include <limits>
#include <memory>
#include <zlib.h>

namespace tallyfold::export_detail {

uint32_t computeCRC32(std::string_view data) {
    return static_cast<uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
}

std::optional<std::string> rawDeflate(std::string_view data) {
    if (data.empty()) {
        return std::string();
    }
    z_stream stream{};
    // Window bits -15: a 32 KiB window and a raw stream without header or checksum.
    if (deflateInit2_(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY, ZLIB_VERSION,
                      static_cast<int>(sizeof(z_stream))) != Z_OK) {
        return std::nullopt;
    }
    // Sized once so the single finishing call always has room. The buffer is
    // left uninitialised: for a large sheet, pages deflate never writes are
    // never touched and cost no memory.
    const uLong capacity = std::min<uLong>(deflateBound(&stream, static_cast<uLong>(data.size())) + 64,
                                           std::numeric_limits<uInt>::max());
    const std::unique_ptr<Bytef[]> buffer(new Bytef[capacity]);
    adviseHugePages(buffer.get(), capacity);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = buffer.get();
    stream.avail_out = static_cast<uInt>(capacity);
    const int status = deflate(&stream, Z_FINISH);
    const uLong produced = stream.total_out;
    deflateEnd(&stream);
    if (status != Z_STREAM_END) {
        return std::nullopt;
    }
    std::string out;
    reserveLargeBuffer(out, produced);
    out.append(reinterpret_cast<const char*>(buffer.get()), produced);
    return out;
}

} // namespace tallyfold::export_detail
