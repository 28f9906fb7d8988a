#include "Engines/Export/BlockDeflate.h"

#include "Engines/Export/LargeBuffer.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>
#include <zlib.h>

namespace tallyfold::export_detail {
namespace {

const Bytef* bytesOf(std::string_view text) {
    return reinterpret_cast<const Bytef*>(text.data());
}

struct Block {
    uint32_t crc = 0;
    std::optional<std::string> deflated;
};

// One worker's deflate stream and output buffer, reused for every block it
// takes. The stream is set up exactly as for a single-call entry.
class BlockCompressor {
  public:
    explicit BlockCompressor(std::size_t blockBytes) {
        ready_ = deflateInit2_(&stream_, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY,
                               ZLIB_VERSION, static_cast<int>(sizeof(z_stream))) == Z_OK;
        if (ready_) {
            // Room for the whole block in one call, plus its flush marker.
            capacity_ = deflateBound(&stream_, static_cast<uLong>(blockBytes)) + 64;
            buffer_ = std::make_unique_for_overwrite<Bytef[]>(capacity_);
        }
    }
    ~BlockCompressor() {
        if (ready_) {
            deflateEnd(&stream_);
        }
    }
    BlockCompressor(const BlockCompressor&) = delete;
    BlockCompressor& operator=(const BlockCompressor&) = delete;

    // `history` is the data just before `block`. A block that is not `last`
    // ends with a sync flush: on a byte boundary and without the final-block
    // bit, so the next block's bytes can follow it directly.
    Block compress(std::string_view history, std::string_view block, bool last) {
        Block out;
        out.crc = static_cast<uint32_t>(crc32(0, bytesOf(block), static_cast<uInt>(block.size())));
        if (!ready_ || deflateReset(&stream_) != Z_OK) {
            return out;
        }
        if (!history.empty() &&
            deflateSetDictionary(&stream_, bytesOf(history), static_cast<uInt>(history.size())) != Z_OK) {
            return out;
        }
        stream_.next_in = const_cast<Bytef*>(bytesOf(block));
        stream_.avail_in = static_cast<uInt>(block.size());
        stream_.next_out = buffer_.get();
        stream_.avail_out = static_cast<uInt>(capacity_);
        const int status = deflate(&stream_, last ? Z_FINISH : Z_SYNC_FLUSH);
        // A flush is complete only when deflate stopped with output room to spare.
        const bool finished =
            last ? status == Z_STREAM_END : status == Z_OK && stream_.avail_in == 0 && stream_.avail_out > 0;
        if (finished) {
            out.deflated.emplace(reinterpret_cast<const char*>(buffer_.get()), capacity_ - stream_.avail_out);
        }
        return out;
    }

  private:
    z_stream stream_{};
    bool ready_ = false;
    std::size_t capacity_ = 0;
    std::unique_ptr<Bytef[]> buffer_;
};

} // namespace

BlockDeflated blockDeflate(std::string_view data, std::size_t blockBytes, WorkPool& pool) {
    return blockDeflateStretch({}, data, true, blockBytes, pool);
}

BlockDeflated blockDeflateStretch(std::string_view history, std::string_view data, bool endsStream,
                                  std::size_t blockBytes, WorkPool& pool) {
    const std::size_t count = (data.size() + blockBytes - 1) / blockBytes;
    std::vector<Block> blocks(count);
    // The first block's history lies before `data`; every other block's within it.
    const std::string_view leadingHistory =
        history.substr(history.size() - std::min(history.size(), kDeflateWindowBytes));
    const auto historyOf = [&](std::size_t start) {
        const std::size_t historyStart = start - std::min(start, kDeflateWindowBytes);
        return start == 0 ? leadingHistory : data.substr(historyStart, start - historyStart);
    };
    // One compressor per thread, reused for the blocks that thread takes.
    std::atomic<std::size_t> next{0};
    pool.parallelFor(std::min(pool.threadCount(), count), [&](std::size_t) {
        BlockCompressor compressor(blockBytes);
        for (std::size_t i = next++; i < count; i = next++) {
            const std::size_t start = i * blockBytes;
            blocks[i] = compressor.compress(historyOf(start), data.substr(start, blockBytes),
                                            endsStream && i + 1 == count);
        }
    });

    BlockDeflated result;
    std::size_t total = 0;
    bool complete = true;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t length = std::min(blockBytes, data.size() - i * blockBytes);
        result.crc =
            static_cast<uint32_t>(crc32_combine(result.crc, blocks[i].crc, static_cast<z_off_t>(length)));
        complete = complete && blocks[i].deflated.has_value();
        total += blocks[i].deflated ? blocks[i].deflated->size() : 0;
    }
    if (complete) {
        result.deflated.emplace();
        reserveLargeBuffer(*result.deflated, total);
        for (const Block& block : blocks) {
            result.deflated->append(*block.deflated);
        }
    }
    return result;
}

} // namespace tallyfold::export_detail
