#include "StrictCSV.h"

namespace tallyfold::fuzzing {
namespace {

bool isSpecial(char c) {
    return c == ',' || c == '"' || c == '\r' || c == '\n';
}

// One field from `pos`, which it moves past the field; nothing when the
// field breaks the rules.
std::optional<std::string> readField(std::string_view text, std::size_t& pos) {
    std::string field;
    if (pos < text.size() && text[pos] == '"') {
        for (++pos;;) {
            const std::size_t quote = text.find('"', pos);
            if (quote == std::string_view::npos) {
                return std::nullopt; // never closed
            }
            field.append(text.substr(pos, quote - pos));
            if (quote + 1 < text.size() && text[quote + 1] == '"') {
                field.push_back('"');
                pos = quote + 2;
            } else {
                pos = quote + 1;
                return field;
            }
        }
    }
    const std::size_t start = pos;
    while (pos < text.size() && !isSpecial(text[pos])) {
        ++pos;
    }
    if (pos < text.size() && text[pos] == '"') {
        return std::nullopt; // a quote inside a plain field
    }
    return std::string(text.substr(start, pos - start));
}

} // namespace

std::optional<std::vector<std::vector<std::string>>> readStrictCSV(std::string_view text) {
    std::vector<std::vector<std::string>> records;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::vector<std::string> record;
        for (;;) {
            std::optional<std::string> field = readField(text, pos);
            if (!field) {
                return std::nullopt;
            }
            record.push_back(std::move(*field));
            if (pos < text.size() && text[pos] == ',') {
                ++pos;
            } else if (text.substr(pos, 2) == "\r\n") {
                pos += 2;
                break;
            } else {
                return std::nullopt; // a bare CR or LF, or no line end at the end
            }
        }
        records.push_back(std::move(record));
    }
    return records;
}

} // namespace tallyfold::fuzzing
