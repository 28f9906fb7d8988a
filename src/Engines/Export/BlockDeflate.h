#pragma once

#include "Platform/WorkPool.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A large worksheet deflated in one zlib call takes seconds on one core. Cut
// into fixed blocks, it is compressed on several threads into one ordinary raw
// deflate stream: each block but the last ends on a byte boundary without the
// final-block bit, and each starts from the 32 KiB of data before it, so the
// ratio stays close to a single call's. The blocks depend on `blockBytes`
// alone, never on the number of threads, so the bytes are the same every run.
namespace tallyfold::export_detail {

// Entries above this size go through `blockDeflate`; smaller ones are not
// worth the threads.
constexpr std::size_t kBlockDeflateThreshold = std::size_t{8} << 20;
constexpr std::size_t kDeflateBlockBytes = std::size_t{1} << 20;
// Deflate never looks further back than this, so it is all a block needs of
// the data before it.
constexpr std::size_t kDeflateWindowBytes = 32 * 1024;

struct BlockDeflated {
    uint32_t crc = 0;                    // CRC-32 of the whole data
    std::optional<std::string> deflated; // absent when zlib fails
};

// The blocks are compressed on `pool`.
BlockDeflated blockDeflate(std::string_view data, std::size_t blockBytes = kDeflateBlockBytes,
                           WorkPool& pool = WorkPool::shared());

// One stretch of a longer stream, for data that arrives in pieces: `data` goes
// on from `history` (up to 32 KiB of the data just before it; more is not
// read), is cut into blocks of `blockBytes`, and the last block ends the
// stream only when `endsStream`. Stretches cut at multiples of `blockBytes`
// and appended in order give the bytes of one `blockDeflate` call; their CRCs
// join with zlib's crc32_combine.
BlockDeflated blockDeflateStretch(std::string_view history, std::string_view data, bool endsStream,
                                  std::size_t blockBytes = kDeflateBlockBytes,
                                  WorkPool& pool = WorkPool::shared());

} // namespace tallyfold::export_detail
