#pragma once

#include "Engines/CSV/FieldScan.h"
#include "Models/UnicodeText.h"

#include <concepts>
#include <cstddef>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

// RFC 4180 tokenising, shared by the parse and by the static entry points.
// The tokeniser hands out bytes, not strings: a sink receives each cell in one
// or more pieces (unquoted cells arrive whole, straight from the text) and the
// raw text of each ended row.
namespace tallyfold::rfc4180 {

template <class Sink>
concept TokenSink = requires(Sink sink, const char* bytes, std::size_t count, std::string_view line) {
    sink.append(bytes, count);
    sink.endCell();
    sink.endRow(line);
};

// Reads the rest of a quoted field, the opening quote already consumed; two
// quotes in a row stand for one. Returns where reading stopped: after the
// closing quote, or at the end of an unterminated field.
template <TokenSink Sink>
const char* readQuoted(const char* p, const char* end, Sink& sink, bool& fieldHasBytes) {
    for (;;) {
        const auto* quote = static_cast<const char*>(std::memchr(p, '"', static_cast<std::size_t>(end - p)));
        const char* stop = quote ? quote : end;
        if (stop > p) {
            sink.append(p, static_cast<std::size_t>(stop - p));
            fieldHasBytes = true;
        }
        if (!quote) {
            return end;
        }
        if (quote + 1 < end && quote[1] == '"') {
            sink.append(quote, 1);
            fieldHasBytes = true;
            p = quote + 2;
            continue;
        }
        return quote + 1;
    }
}

// Tokenises UTF-8 text with a one-byte ASCII delimiter. A quote opens quoting
// only at the start of a field; elsewhere it is an ordinary character. CR, LF
// and CR LF end a row outside quotes. Stops once `maxRows` rows are ended.
template <TokenSink Sink>
void tokenizeBytes(std::string_view text, char delimiter, std::optional<std::size_t> maxRows, Sink& sink) {
    if (maxRows == std::size_t{0}) {
        return;
    }
    const char* p = text.data();
    const char* const end = p + text.size();
    const char* rowStart = p;
    bool rowHasCells = false;
    std::size_t rowCount = 0;
    while (p < end) {
        bool fieldHasBytes = false;
        if (*p == '"') {
            p = readQuoted(p + 1, end, sink, fieldHasBytes);
        }
        const char* const plainStart = p;
        p = findFieldEnd(p, end, delimiter);
        if (p > plainStart) {
            sink.append(plainStart, static_cast<std::size_t>(p - plainStart));
            fieldHasBytes = true;
        }
        if (p == end) {
            if (fieldHasBytes || rowHasCells) {
                sink.endCell();
                sink.endRow({rowStart, static_cast<std::size_t>(end - rowStart)});
            }
            return;
        }
        sink.endCell();
        if (*p == delimiter) {
            ++p;
            rowHasCells = true;
            continue;
        }
        const char* const lineEnd = p;
        p += (*p == '\r' && p + 1 < end && p[1] == '\n') ? 2 : 1;
        sink.endRow({rowStart, static_cast<std::size_t>(lineEnd - rowStart)});
        rowStart = p;
        rowHasCells = false;
        if (maxRows && ++rowCount >= *maxRows) {
            return;
        }
    }
    // The text ended right after a delimiter: the row's last cell is empty.
    if (rowHasCells) {
        sink.endCell();
        sink.endRow({rowStart, static_cast<std::size_t>(end - rowStart)});
    }
}

inline bool isLineEndCharacter(std::string_view character) {
    std::size_t pos = 0;
    switch (unicode::nextCodePoint(character, pos)) {
    case U'\n':
    case U'\v':
    case U'\f':
    case U'\r':
    case U'\u0085':
    case U'\u2028':
    case U'\u2029':
        return true;
    default:
        return false;
    }
}

// The same rules over user-perceived characters, for a delimiter that is not
// one ASCII byte; here every line-ending character ends a row.
template <TokenSink Sink>
void tokenizeCharacters(std::string_view text, std::string_view delimiter, std::optional<std::size_t> maxRows,
                        Sink& sink) {
    if (maxRows == std::size_t{0}) {
        return;
    }
    const std::vector<std::string_view> characters = unicode::graphemes(text);
    std::size_t rowStart = 0;
    bool rowHasCells = false;
    bool fieldHasBytes = false;
    bool insideQuotes = false;
    std::size_t rowCount = 0;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const std::string_view c = characters[i];
        const auto offset = static_cast<std::size_t>(c.data() - text.data());
        if (insideQuotes) {
            if (c != "\"") {
                sink.append(c.data(), c.size());
                fieldHasBytes = true;
            } else if (i + 1 < characters.size() && characters[i + 1] == "\"") {
                sink.append(c.data(), c.size());
                fieldHasBytes = true;
                ++i;
            } else {
                insideQuotes = false;
            }
        } else if (c == "\"" && !fieldHasBytes) {
            insideQuotes = true;
        } else if (c == delimiter) {
            sink.endCell();
            fieldHasBytes = false;
            rowHasCells = true;
        } else if (isLineEndCharacter(c)) {
            sink.endCell();
            sink.endRow(text.substr(rowStart, offset - rowStart));
            rowStart = offset + c.size();
            fieldHasBytes = false;
            rowHasCells = false;
            if (maxRows && ++rowCount >= *maxRows) {
                return;
            }
        } else {
            sink.append(c.data(), c.size());
            fieldHasBytes = true;
        }
    }
    if (fieldHasBytes || rowHasCells) {
        sink.endCell();
        sink.endRow(text.substr(rowStart));
    }
}

// Bytes for a one-byte ASCII delimiter (every delimiter the parse detects),
// user-perceived characters otherwise.
template <TokenSink Sink>
void tokenize(std::string_view text, std::string_view delimiter, std::optional<std::size_t> maxRows,
              Sink& sink) {
    if (delimiter.size() == 1 && static_cast<unsigned char>(delimiter[0]) < 0x80) {
        tokenizeBytes(text, delimiter[0], maxRows, sink);
    } else {
        tokenizeCharacters(text, delimiter, maxRows, sink);
    }
}

} // namespace tallyfold::rfc4180
