#pragma once

#include "Engines/Export/MinimalZipWriter.h"
#include "Engines/Export/TextSink.h"
#include "Platform/WorkPool.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tallyfold::export_detail {

// Builds a ZIP entry from text that arrives in pieces, without ever holding
// the whole text: a million-row worksheet is hundreds of megabytes of markup
// but only tens once deflated. Small text is kept and compressed at the end;
// once the text passes kBlockDeflateThreshold, every whole block is deflated
// as soon as enough have arrived to keep the pool busy, and only the last
// 32 KiB before the next block stay behind. The entry is the one
// `MinimalZipWriter::prepareEntry` makes of the whole text, byte for byte,
// except that large text is never stored instead: it is gone by then, and
// markup always shrinks.
class DeflatingSink final : public TextSink {
  public:
    explicit DeflatingSink(WorkPool& pool = WorkPool::shared());

    // Throws ZipLimitError as soon as the text reaches 4 GiB.
    void append(std::string_view text) override;

    // The entry of all the text appended. Throws std::runtime_error when zlib
    // fails after part of the text is gone.
    MinimalZipWriter::PreparedEntry finish() &&;

  private:
    // Deflates the whole blocks of what is pending, all but the last byte
    // unless `endsStream`; keeps the window the next block needs.
    void deflatePending(bool endsStream);

    WorkPool& pool_;
    uint64_t totalBytes_ = 0;
    bool streaming_ = false; // the text passed the threshold: blocks are deflated as they fill
    std::string pending_;    // while streaming: history, then text not yet deflated
    std::size_t historyBytes_ = 0;
    uint32_t crc_ = 0; // of the text deflated so far
    std::string deflated_;
};

} // namespace tallyfold::export_detail
