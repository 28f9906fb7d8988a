#include "Engines/CSV/DirtyCSVError.h"
#include "Engines/CSV/DirtyCSVParser.h"
#include "Engines/CSV/FileBytes.h"
#include "Models/Cancellation.h"
#include "Models/FileError.h"
#include "Platform/RegularFile.h"

#include <algorithm>

namespace tallyfold {
namespace {

// Copied a few megabytes at a time, each given back once copied.
constexpr std::size_t kCopyChunk = std::size_t{4} << 20;

// What was read of a file cut shorter during the parse is not the file: the
// table, or the parser's failure, would describe bytes it never held.
void throwIfChanged(const FileBytes& contents, const std::filesystem::path& url) {
    if (contents.changedWhileRead()) {
        throw FileError("read", url, "it changed while it was read");
    }
}

// The parse writes its cells over the text, so it gets a copy of the file's
// bytes; the file's pages are given back as they are copied, so that the file
// is held about once at any moment.
MappedArray<char> copyReleasing(FileBytes& contents, const std::stop_token& stop) {
    const std::string_view bytes = contents.bytes();
    MappedArray<char> copy(bytes.size());
    for (std::size_t done = 0; done < bytes.size();) {
        throwIfCancelled(stop);
        const std::size_t count = std::min(kCopyChunk, bytes.size() - done);
        copy.append(bytes.data() + done, count);
        done += count;
        contents.release(bytes.data() + done);
    }
    return copy;
}

} // namespace

ParsedCSVTable DirtyCSVParser::parse(const std::filesystem::path& url, std::optional<int64_t> maxRows,
                                     std::stop_token stop) const {
    const auto started = std::chrono::steady_clock::now();
    FileBytes contents{RegularFile(url)};
    MappedArray<char> bytes = copyReleasing(contents, stop);
    throwIfChanged(contents, url);
    return parseOwnedBytes(std::move(bytes), started, url.filename().string(), url, maxRows, stop);
}

} // namespace tallyfold
