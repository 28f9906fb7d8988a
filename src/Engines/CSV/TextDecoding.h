#pragma once

#include "Engines/CSV/MappedBuffer.h"

#include <cstddef>
#include <string>
#include <string_view>

// The parse's first stage: the file's bytes as UTF-8 text.
namespace tallyfold::csv {

struct DecodedText {
    std::string encodingName;
    MappedArray<char> bytes; // the text from `start` on; the parse then writes its cells over it
    std::size_t start = 0;   // past a byte-order mark
    std::string_view text() const { return {bytes.data() + start, bytes.size() - start}; }
};

// Tries, in order: UTF-8 after its byte-order mark, UTF-16 after either mark,
// strict UTF-8, Windows-1252 and ISO-8859-1. Throws DirtyCSVError
// (unreadableEncoding). Text that is UTF-8 already stays where it is, and the
// one-byte encodings are converted in place, so that a large file is held once.
DecodedText decodeText(MappedArray<char> bytes);
// The same for bytes the caller keeps.
DecodedText decodeText(std::string_view bytes);

} // namespace tallyfold::csv
