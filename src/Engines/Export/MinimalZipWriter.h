#pragma once

#include "Platform/WorkPool.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tallyfold {

// The archive would pass a limit of the ZIP format without Zip64 (65,534
// entries, 64 KiB names, sizes and offsets below 4 GiB - 1: all ones marks a
// Zip64 value). Nothing is written in that case: a cut count or offset would
// make an archive that unpacks to the wrong data.
class ZipLimitError : public std::runtime_error {
  public:
    explicit ZipLimitError(const std::string& detail)
        : std::runtime_error("The workbook is too large for the ZIP format: " + detail + ".") {}
};

// An in-memory ZIP archive of deflated or stored file entries, a central
// directory and an end record: no directories, extra fields, comments, data
// descriptors or Zip64. Every entry carries the same time stamp (2025-01-01
// 00:00), so the same content always gives the same bytes.
class MinimalZipWriter {
  public:
    struct EntryMeta {
        std::vector<uint8_t> pathBytes;
        uint32_t crc = 0;
        uint32_t compressedSize = 0;
        uint32_t uncompressedSize = 0;
        uint32_t localHeaderOffset = 0;
        uint16_t compressionMethod = 0; // 8 deflated, 0 stored
        friend bool operator==(const EntryMeta&, const EntryMeta&) = default;
    };

    static constexpr uint16_t kMethodStored = 0;
    static constexpr uint16_t kMethodDeflated = 8;

    // An entry's CRC and payload, worked out apart from the archive so that
    // several entries can be compressed at once and added in order after.
    struct PreparedEntry {
        uint32_t crc = 0;
        uint32_t uncompressedSize = 0;
        uint16_t compressionMethod = 0;
        std::string payload; // the deflated bytes, or the data itself when deflate does not shrink it
    };

    // Large data is deflated in blocks on `pool` (BlockDeflate.h), into the
    // same kind of stream. Throws ZipLimitError for data of 4 GiB or more.
    static PreparedEntry prepareEntry(std::string_view data, WorkPool& pool = WorkPool::shared());

    // Throws ZipLimitError past the format's limits; the writer is then unchanged.
    void addEntry(std::string_view path, std::string_view data);
    void addPreparedEntry(std::string_view path, const PreparedEntry& entry);

    // Room for `bytes` of local records, so that adding large entries does
    // not regrow the archive buffer.
    void reserve(std::size_t bytes);

    // The whole archive. The writer is left as it was, so calling it again
    // gives the same bytes and entries can still be added.
    std::string finalize() const;

    const std::string& body() const { return body_; }
    const std::vector<EntryMeta>& entries() const { return entries_; }

  private:
    std::string body_;
    std::vector<EntryMeta> entries_;
};

namespace export_detail {
// A size or offset as its 32-bit field; throws ZipLimitError naming `what`
// when it does not fit below the Zip64 marker 0xFFFFFFFF.
uint32_t checkedField32(uint64_t value, std::string_view what);
} // namespace export_detail

} // namespace tallyfold
