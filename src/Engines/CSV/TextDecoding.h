#pragma once

#include "Engines/CSV/MappedBuffer.h"

#include <optional>
#include <string>
#include <string_view>

// The parse's first stage: the file's bytes as UTF-8 text.
namespace tallyfold::csv {

struct DecodedText {
    std::string encodingName;
    std::string_view borrowed;                  // the input itself, when it was UTF-8 already
    std::optional<MappedArray<char>> converted; // otherwise the text converted to UTF-8
    std::string_view text() const {
        return converted ? std::string_view(converted->data(), converted->size()) : borrowed;
    }
};

// Tries, in order: UTF-8 after its byte-order mark, UTF-16 after either mark,
// strict UTF-8, Windows-1252 and ISO-8859-1. Throws DirtyCSVError
// (unreadableEncoding). The result may view `bytes`.
DecodedText decodeText(std::string_view bytes);

} // namespace tallyfold::csv
