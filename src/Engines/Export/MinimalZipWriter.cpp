/*
 * Builds a ZIP archive in memory. prepareEntry computes the CRC and payload, using block deflate
 * on the pool above the threshold and a single raw deflate otherwise, and stores the data as is
 * when deflate fails or does not shrink it. addPreparedEntry checks the limits, appends a local
 * header, name and payload to body_, and records an EntryMeta with that header's offset. finalize
 * copies the body and appends a central header per recorded entry and the end record, leaving the
 * writer unchanged.
 */
#include "Engines/Export/MinimalZipWriter.h"

#include "Engines/Export/BlockDeflate.h"
#include "Engines/Export/LargeBuffer.h"
#include "Engines/Export/ZipDeflate.h"

#include <limits>

namespace tallyfold {
namespace {

constexpr uint32_t kLocalHeaderSignature = 0x04034B50;
constexpr uint32_t kCentralHeaderSignature = 0x02014B50;
constexpr uint32_t kEndRecordSignature = 0x06054B50;
constexpr uint16_t kVersion20 = 20;
constexpr uint16_t kUtf8NameFlag = 0x0800;
constexpr uint16_t kDosDate20250101 = 0x5A21; // (2025 - 1980) << 9 | 1 << 5 | 1
constexpr std::size_t kMaxNameLength = std::numeric_limits<uint16_t>::max();
// Readers take a count, size or offset of all ones as the sign that the real
// value is in a Zip64 record, so the largest value written is one less.
constexpr std::size_t kMaxEntryCount = std::numeric_limits<uint16_t>::max() - 1;
constexpr uint64_t kMaxField32 = std::numeric_limits<uint32_t>::max() - 1;

// Little-endian order, as the format requires: 0x1234 is written as 0x34 then 0x12.
void appendU16(std::string& out, uint16_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>(value >> 8));
}

void appendU32(std::string& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
}

// The fields from "compression method" to "extra field length", shared by the
// local and the central header.
void appendCommonFields(std::string& out, const MinimalZipWriter::EntryMeta& entry) {
    appendU16(out, entry.compressionMethod);
    appendU16(out, 0); // modification time 00:00:00
    appendU16(out, kDosDate20250101);
    appendU32(out, entry.crc);
    appendU32(out, entry.compressedSize);
    appendU32(out, entry.uncompressedSize);
    // addPreparedEntry rejects names longer than 65,535 bytes, so the length fits this 16-bit
    // field.
    appendU16(out, static_cast<uint16_t>(entry.pathBytes.size()));
    appendU16(out, 0); // extra field length
}

void appendPath(std::string& out, const MinimalZipWriter::EntryMeta& entry) {
    out.append(reinterpret_cast<const char*>(entry.pathBytes.data()), entry.pathBytes.size());
}

} // namespace

namespace export_detail {

uint32_t checkedField32(uint64_t value, std::string_view what) {
    // For example, 0xFFFFFFFE passes and 0xFFFFFFFF throws.
    if (value > kMaxField32) {
        throw ZipLimitError(std::string(what) + " would pass 4 GB");
    }
    return static_cast<uint32_t>(value);
}

} // namespace export_detail

MinimalZipWriter::PreparedEntry MinimalZipWriter::prepareEntry(std::string_view data, WorkPool& pool) {
    PreparedEntry entry;
    // The size is checked before any compression work, so oversized data throws at once.
    entry.uncompressedSize = export_detail::checkedField32(data.size(), "a part");
    std::optional<std::string> deflated;
    if (data.size() > export_detail::kBlockDeflateThreshold) {
        export_detail::BlockDeflated blocks =
            export_detail::blockDeflate(data, export_detail::kDeflateBlockBytes, pool);
        entry.crc = blocks.crc;
        deflated = std::move(blocks.deflated);
    } else {
        entry.crc = export_detail::computeCRC32(data);
        deflated = export_detail::rawDeflate(data);
    }
    // Deflated output must be strictly smaller than the data; equal sizes are stored instead.
    if (deflated && deflated->size() < data.size()) {
        entry.compressionMethod = MinimalZipWriter::kMethodDeflated;
        entry.payload = std::move(*deflated);
    } else {
        entry.compressionMethod = MinimalZipWriter::kMethodStored;
        entry.payload.assign(data);
    }
    return entry;
}

void MinimalZipWriter::addEntry(std::string_view path, std::string_view data) {
    addPreparedEntry(path, prepareEntry(data));
}

void MinimalZipWriter::addPreparedEntry(std::string_view path, const PreparedEntry& prepared) {
    // Both checks, and the offset check below, run before anything is appended, so a throw leaves
    // body_ and entries_ as they were.
    if (entries_.size() >= kMaxEntryCount) {
        throw ZipLimitError("more than 65,534 parts");
    }
    if (path.size() > kMaxNameLength) {
        throw ZipLimitError("a part name would pass 64 KB");
    }
    EntryMeta entry;
    entry.pathBytes.assign(path.begin(), path.end());
    entry.crc = prepared.crc;
    entry.compressedSize = static_cast<uint32_t>(prepared.payload.size());
    entry.uncompressedSize = prepared.uncompressedSize;
    // The local header starts where the body currently ends.
    entry.localHeaderOffset = export_detail::checkedField32(body_.size(), "the archive");
    entry.compressionMethod = prepared.compressionMethod;

    appendU32(body_, kLocalHeaderSignature);
    appendU16(body_, kVersion20);
    appendU16(body_, kUtf8NameFlag);
    appendCommonFields(body_, entry);
    appendPath(body_, entry);
    body_.append(prepared.payload);
    entries_.push_back(std::move(entry));
}

void MinimalZipWriter::reserve(std::size_t bytes) {
    export_detail::reserveLargeBuffer(body_, bytes);
}

std::string MinimalZipWriter::finalize() const {
    // The end record takes 22 bytes, and each central header takes 46 fixed bytes plus its name.
    std::size_t directoryBytes = 22;
    for (const EntryMeta& entry : entries_) {
        directoryBytes += 46 + entry.pathBytes.size();
    }
    std::string archive;
    export_detail::reserveLargeBuffer(archive, body_.size() + directoryBytes);
    archive.append(body_);
    // The central directory starts right after the copied body.
    const uint32_t directoryOffset = export_detail::checkedField32(archive.size(), "the archive");
    for (const EntryMeta& entry : entries_) {
        appendU32(archive, kCentralHeaderSignature);
        appendU16(archive, kVersion20); // made by: MS-DOS host, version 2.0
        appendU16(archive, kVersion20);
        appendU16(archive, kUtf8NameFlag);
        appendCommonFields(archive, entry);
        appendU16(archive, 0); // file comment length
        appendU16(archive, 0); // disk number start
        appendU16(archive, 0); // internal attributes
        appendU32(archive, 0); // external attributes
        appendU32(archive, entry.localHeaderOffset);
        appendPath(archive, entry);
    }
    // The directory's size is the distance between its end and its start.
    const uint32_t directoryEnd = export_detail::checkedField32(archive.size(), "the archive");
    appendU32(archive, kEndRecordSignature);
    appendU16(archive, 0); // this disk
    appendU16(archive, 0); // disk of the central directory
    // The count fits in 16 bits because addPreparedEntry caps it at 65,534. It is written twice:
    // once for the entries on this disk and once for the total.
    appendU16(archive, static_cast<uint16_t>(entries_.size()));
    appendU16(archive, static_cast<uint16_t>(entries_.size()));
    appendU32(archive, directoryEnd - directoryOffset);
    appendU32(archive, directoryOffset);
    appendU16(archive, 0); // comment length
    return archive;
}

} // namespace tallyfold
