/*
 * Checks that an archive follows one exact ZIP layout and returns each entry's name and contents.
 * A Reader walks the bytes once, front to back. While the local signature appears, it reads local
 * records, inflates or copies each payload, checks it against its CRC-32 and keeps the header.
 * Then one central record per kept header must repeat that header in the same order, and an end
 * record must count the entries and give the directory's size and offset. Any mismatch, or any
 * read past the end, goes to require.
 */
#include "ZipEntries.h"

#include "FuzzCheck.h"

#include <cstdint>
#include <zlib.h>

namespace tallyfold::fuzzing {
namespace {

// Cursor over the archive that reads little-endian fields; every read is bounds-checked through
// require, and the position only moves forward.
class Reader {
  public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    std::size_t position() const { return position_; }
    // Assembles width bytes low byte first, so bytes 50 4B 03 04 give 0x04034B50; width is 2 or 4
    // here, so the value always fits in 32 bits.
    uint32_t number(std::size_t width) {
        require(position_ + width <= bytes_.size(), "archive record inside the archive");
        uint32_t value = 0;
        for (std::size_t i = 0; i < width; ++i) {
            value |= static_cast<uint32_t>(static_cast<unsigned char>(bytes_[position_ + i])) << (8 * i);
        }
        position_ += width;
        return value;
    }
    std::string_view take(std::size_t count) {
        // Compares count with the bytes left rather than adding it to position_; position_ never
        // exceeds the size, so the subtraction is well defined even for a large count taken from a
        // header.
        require(count <= bytes_.size() - position_, "archive field inside the archive");
        const std::string_view out = bytes_.substr(position_, count);
        position_ += count;
        return out;
    }
    // Peeks at the next four bytes without moving; with fewer than four left it reports no match,
    // so the local-record loop ends instead of failing.
    bool at(uint32_t signature) const {
        if (position_ + 4 > bytes_.size()) {
            return false;
        }
        return Reader(bytes_.substr(position_, 4)).number(4) == signature;
    }

  private:
    std::string_view bytes_;
    std::size_t position_ = 0;
};

// One local record's fields, kept so that the central record for the same entry can be compared
// with it field by field.
struct Header {
    uint32_t method;
    uint32_t crc;
    uint32_t compressedSize;
    uint32_t size;
    // Byte offset of the record's signature from the start of the archive; the entry's central
    // record must give the same value.
    uint32_t offset;
    std::string name;
};

// Inflates a raw deflate payload into exactly size bytes; the -15 window selects raw deflate with
// no zlib header or trailer. The output is preallocated and Z_FINISH is used, so one call must end
// the stream, consume all input and fill the buffer exactly. Trailing input, short output, or
// output that would exceed size all fail the check.
std::string inflated(std::string_view payload, uint32_t size) {
    std::string out(size, '\0');
    z_stream stream{};
    require(inflateInit2(&stream, -15) == Z_OK, "inflate set-up");
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(payload.data()));
    stream.avail_in = static_cast<uInt>(payload.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int status = inflate(&stream, Z_FINISH);
    const bool whole = status == Z_STREAM_END && stream.avail_in == 0 && stream.total_out == size;
    // Ends the stream before the check so it is released whether the check passes or not.
    inflateEnd(&stream);
    require(whole, "a deflated entry inflates to its size, ending with its payload");
    return out;
}

} // namespace

std::vector<ZipEntry> readZipEntries(std::string_view archive) {
    Reader reader(archive);
    std::vector<Header> locals;
    std::vector<ZipEntry> entries;
    while (reader.at(0x04034B50)) {
        Header header{};
        // Taken before the signature is read, so it points at the start of the record.
        header.offset = static_cast<uint32_t>(reader.position());
        reader.number(4);
        // The && chain reads later fields only while earlier ones match; a mismatch stops at
        // require, so the cursor never continues out of step.
        require(reader.number(2) == 20 && reader.number(2) == 0x0800, "local header version and flags");
        header.method = reader.number(2);
        require(reader.number(2) == 0 && reader.number(2) == 0x5A21, "local header time and date");
        header.crc = reader.number(4);
        header.compressedSize = reader.number(4);
        header.size = reader.number(4);
        const uint32_t nameLength = reader.number(2);
        require(reader.number(2) == 0, "no extra field");
        header.name = reader.take(nameLength);
        // The payload length is the compressed size even for stored entries, where the next check
        // requires it to equal the size.
        const std::string_view payload = reader.take(header.compressedSize);
        require(header.method == 8 || (header.method == 0 && header.compressedSize == header.size),
                "deflated, or stored whole");
        std::string data = header.method == 8 ? inflated(payload, header.size) : std::string(payload);
        const uint32_t crc = static_cast<uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
        require(crc == header.crc, "the CRC-32 matches the data");
        entries.push_back({header.name, std::move(data)});
        locals.push_back(std::move(header));
    }
    // Offset of the first byte after the last local record; the end record must repeat it as the
    // directory's offset.
    const std::size_t directoryStart = reader.position();
    // Central records must follow in the same order as the local ones, one each, with nothing
    // between them.
    for (const Header& local : locals) {
        require(reader.number(4) == 0x02014B50, "a central record per entry");
        require(reader.number(2) == 20 && reader.number(2) == 20 && reader.number(2) == 0x0800,
                "central record versions and flags");
        require(reader.number(2) == local.method && reader.number(2) == 0 && reader.number(2) == 0x5A21,
                "central record method, time and date");
        require(reader.number(4) == local.crc && reader.number(4) == local.compressedSize &&
                    reader.number(4) == local.size,
                "central record CRC and sizes repeat the local ones");
        const uint32_t nameLength = reader.number(2);
        require(reader.number(2) == 0 && reader.number(2) == 0 && reader.number(2) == 0 &&
                    reader.number(2) == 0 && reader.number(4) == 0,
                "central record has no extras, comments or attributes");
        require(reader.number(4) == local.offset, "central record points at the local record");
        require(reader.take(nameLength) == local.name, "central record names the entry");
    }
    // Measured after the last central record and before the end record is read.
    const auto directorySize = static_cast<uint32_t>(reader.position() - directoryStart);
    require(reader.number(4) == 0x06054B50, "end record after the central directory");
    require(reader.number(2) == 0 && reader.number(2) == 0, "one disk");
    // Both the entry count for this disk and the total count must equal the number of local
    // records.
    require(reader.number(2) == locals.size() && reader.number(2) == locals.size(),
            "end record counts the entries");
    require(reader.number(4) == directorySize && reader.number(4) == directoryStart,
            "end record gives the directory's size and offset");
    // The trailing comment length must be zero, and the end record must end the archive exactly.
    require(reader.number(2) == 0 && reader.position() == archive.size(), "nothing after the end record");
    return entries;
}

} // namespace tallyfold::fuzzing
