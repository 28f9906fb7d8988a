/*
 * Turns text appended in pieces into one ZIP entry. append counts the bytes, checks the 4 GiB
 * limit, and switches to streaming once the total passes the threshold; from then on
 * deflatePending compresses whole blocks with blockDeflateStretch, joins their CRCs into crc_, and
 * keeps the last window of text at the front of pending_ as history. finish is called last on an
 * rvalue. Below the threshold it hands all the text to prepareEntry; otherwise it deflates the
 * rest as the end of the stream.
 */
#include "Engines/Export/DeflatingSink.h"

#include "Engines/Export/BlockDeflate.h"

#include <algorithm>
#include <stdexcept>
#include <zlib.h>

namespace tallyfold::export_detail {
DeflatingSink::DeflatingSink(WorkPool& pool) : pool_(pool) {}

void DeflatingSink::append(std::string_view text) {
    totalBytes_ += text.size();
    checkedField32(totalBytes_, "a part");
    pending_.append(text);
    if (!streaming_ && totalBytes_ > kBlockDeflateThreshold) {
        streaming_ = true;
    }
    // One block per thread at a time, so every round keeps the pool busy.
    if (streaming_ && pending_.size() - historyBytes_ > pool_.threadCount() * kDeflateBlockBytes) {
        deflatePending(false);
    }
}

void DeflatingSink::deflatePending(bool endsStream) {
    const std::string_view fresh = std::string_view(pending_).substr(historyBytes_);
    // Without the end of the stream, the last block may still grow: it is
    // only deflated once text follows it.
    const std::size_t blocks = endsStream ? fresh.size() : (fresh.size() - 1) / kDeflateBlockBytes;
    const std::size_t bytes = endsStream ? fresh.size() : blocks * kDeflateBlockBytes;
    if (bytes == 0) {
        return;
    }
    const BlockDeflated stretch =
        blockDeflateStretch(std::string_view(pending_).substr(0, historyBytes_), fresh.substr(0, bytes),
                            endsStream, kDeflateBlockBytes, pool_);
    if (!stretch.deflated) {
        throw std::runtime_error("The workbook could not be compressed.");
    }
    crc_ = static_cast<uint32_t>(crc32_combine(crc_, stretch.crc, static_cast<z_off_t>(bytes)));
    deflated_.append(*stretch.deflated);
    const std::size_t consumed = historyBytes_ + bytes;
    // After 2 MiB are consumed beyond 32 KiB of history, only the last 32 KiB stay and everything
    // before them is erased.
    historyBytes_ = std::min(consumed, kDeflateWindowBytes);
    pending_.erase(0, consumed - historyBytes_);
}

MinimalZipWriter::PreparedEntry DeflatingSink::finish() && {
    if (!streaming_) {
        return MinimalZipWriter::prepareEntry(pending_, pool_);
    }
    deflatePending(true);
    MinimalZipWriter::PreparedEntry entry;
    entry.crc = crc_;
    entry.uncompressedSize = static_cast<uint32_t>(totalBytes_);
    entry.compressionMethod = MinimalZipWriter::kMethodDeflated;
    entry.payload = std::move(deflated_);
    return entry;
}

} // namespace tallyfold::export_detail
