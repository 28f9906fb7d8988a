#include "Engines/CSV/DirtyCSVError.h"
#include "Engines/CSV/DirtyCSVParser.h"
#include "Engines/CSV/FileBytes.h"
#include "Models/FileError.h"
#include "Platform/RegularFile.h"

namespace tallyfold {
namespace {

// What was read of a file cut shorter during the parse is not the file: the
// table, or the parser's failure, would describe bytes it never held.
void throwIfChanged(const FileBytes& contents, const std::filesystem::path& url) {
    if (contents.changedWhileRead()) {
        throw FileError("read", url, "it changed while it was read");
    }
}

} // namespace

ParsedCSVTable DirtyCSVParser::parse(const std::filesystem::path& url, std::optional<int64_t> maxRows,
                                     std::stop_token stop) const {
    FileBytes contents{RegularFile(url)};
    try {
        ParsedCSVTable table = parseBytes(contents.bytes(), url.filename().string(), url, maxRows, stop,
                                          [&contents](const char* readUpTo) { contents.release(readUpTo); });
        throwIfChanged(contents, url);
        return table;
    } catch (const DirtyCSVError&) {
        throwIfChanged(contents, url);
        throw;
    }
}

} // namespace tallyfold
