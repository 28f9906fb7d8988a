#include "Engines/CSV/LineSampling.h"

#include <cstring>

namespace tallyfold {
namespace {

// Length of the line break at `i`, or 0: LF, VT, FF, CR (with a following LF),
// NEL, LINE SEPARATOR and PARAGRAPH SEPARATOR. None of them ever joins the
// characters around it into one user-perceived character, so matching their
// bytes is enough.
std::size_t lineBreakLength(std::string_view text, std::size_t i) {
    switch (text[i]) {
    case '\r':
        return i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
    case '\n':
    case '\v':
    case '\f':
        return 1;
    case '\xC2':
        return text.substr(i, 2) == "\xC2\x85" ? 2 : 0;
    case '\xE2':
        return text.substr(i, 3) == "\xE2\x80\xA8" || text.substr(i, 3) == "\xE2\x80\xA9" ? 3 : 0;
    default:
        return 0;
    }
}

// The index of the next double quote at or after `i`, or the text's size.
std::size_t nextQuote(std::string_view text, std::size_t i) {
    const void* quote = std::memchr(text.data() + i, '"', text.size() - i);
    return quote ? static_cast<std::size_t>(static_cast<const char*>(quote) - text.data()) : text.size();
}

} // namespace

std::vector<std::string_view> csv::extractSampleLines(std::string_view text, std::size_t maxLines) {
    std::vector<std::string_view> lines;
    if (maxLines == 0) {
        return lines;
    }
    std::size_t lineStart = 0;
    bool insideQuotes = false;
    for (std::size_t i = 0; i < text.size();) {
        if (insideQuotes) {
            // A lone quote at the start of a huge file must not cost a character walk.
            i = nextQuote(text, i);
            if (i < text.size()) {
                insideQuotes = false;
                ++i;
            }
            continue;
        }
        if (text[i] == '"') {
            insideQuotes = true;
            ++i;
            continue;
        }
        const std::size_t breakLength = lineBreakLength(text, i);
        if (breakLength == 0) {
            ++i;
            continue;
        }
        lines.push_back(text.substr(lineStart, i - lineStart));
        i += breakLength;
        lineStart = i;
        if (lines.size() == maxLines) {
            return lines;
        }
    }
    if (lineStart < text.size()) {
        lines.push_back(text.substr(lineStart));
    }
    return lines;
}

std::size_t csv::countUnquotedOccurrences(std::string_view delimiter, std::string_view line) {
    if (delimiter.empty()) {
        return 0;
    }
    std::size_t count = 0;
    bool insideQuotes = false;
    for (std::size_t i = 0; i < line.size();) {
        if (line[i] == '"') {
            insideQuotes = !insideQuotes;
            ++i;
        } else if (!insideQuotes && line.substr(i, delimiter.size()) == delimiter) {
            ++count;
            i += delimiter.size();
        } else {
            ++i;
        }
    }
    return count;
}

std::vector<std::string> csv::splitSingleLine(std::string_view line, std::string_view delimiter) {
    std::vector<std::string> fields;
    std::string field;
    bool insideQuotes = false;
    for (std::size_t i = 0; i < line.size();) {
        if (line[i] == '"') {
            insideQuotes = !insideQuotes;
            ++i;
        } else if (!insideQuotes && !delimiter.empty() && line.substr(i, delimiter.size()) == delimiter) {
            fields.push_back(std::move(field));
            field.clear();
            i += delimiter.size();
        } else {
            field.push_back(line[i]);
            ++i;
        }
    }
    fields.push_back(std::move(field));
    return fields;
}

} // namespace tallyfold
