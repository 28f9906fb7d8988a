/*
 * Guesses two reading conventions of a table from its first rows: whether amounts use a comma as
 * the decimal mark, and whether dates put the day first. Each guess trims every cell of a fixed
 * number of leading rows, lets only cells whose shape settles the question vote, and returns the
 * majority. A tie, including no votes at all, falls back to whether the delimiter is a semicolon.
 */
#include "Engines/CSV/ValueHints.h"

#include "Engines/CSV/DirtyCSVParser.h"
#include "Models/UnicodeText.h"

#include <algorithm>
#include <charconv>
#include <unicode/uchar.h>

namespace tallyfold {
namespace {

// Later rows are never read: the decimal vote sees at most 40 rows, the date vote 60.
constexpr std::size_t kDecimalVoteRows = 40;
constexpr std::size_t kDateVoteRows = 60;

// ASCII text counts bytes and skips the grapheme split; otherwise a base character with its
// combining marks counts as one.
std::size_t characterCount(std::string_view text) {
    return unicode::isAscii(text) ? text.size() : unicode::graphemes(text).size();
}

// The pieces between separators, empty pieces dropped.
std::vector<std::string_view> pieces(std::string_view text, char separator) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    // The `<=` lets the piece that runs to the text's end be read: "a//b" gives "a" and "b", and
    // "" gives nothing.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(separator, start), text.size());
        if (end > start) {
            out.push_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return out;
}

// A whole piece read as a decimal integer with an optional sign.
std::optional<int64_t> readInteger(std::string_view text) {
    // from_chars takes a leading minus but not a plus, so a plus is removed here; "+-5" is refused
    // rather than read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') {
            return std::nullopt;
        }
    }
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Empty text, overflow and trailing characters all fail, so "12a" gives none.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// A character is numeric by its first scalar (any script's digits count).
bool isNumericCharacter(std::string_view character) {
    std::size_t pos = 0;
    const auto c = static_cast<UChar32>(unicode::nextCodePoint(character, pos));
    return u_getIntPropertyValue(c, UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}

bool firstFourCharactersNumeric(std::string_view text) {
    if (unicode::isAscii(text)) {
        const std::string_view head = text.substr(0, 4);
        // Fewer than four characters are all checked, so "24" passes.
        return std::all_of(head.begin(), head.end(), [](char c) { return c >= '0' && c <= '9'; });
    }
    const std::vector<std::string_view> characters = unicode::graphemes(text);
    return std::all_of(characters.begin(),
                       characters.begin() + std::min<std::ptrdiff_t>(4, std::ssize(characters)),
                       isNumericCharacter);
}

// Calls `visit` with every trimmed cell of the first `limit` rows.
template <class Visit> void forEachCell(const CSVRows& rows, std::size_t limit, Visit visit) {
    const std::size_t count = std::min(limit, rows.size());
    for (std::size_t i = 0; i < count; ++i) {
        for (const std::string_view cell : rows[i]) {
            visit(unicode::trimWhitespace(cell));
        }
    }
}

} // namespace

bool csv::detectEuropeanDecimalHint(const CSVRows& rows, std::string_view delimiter) {
    const bool semicolon = delimiter == ";";
    int64_t votesFor = 0;
    int64_t votesAgainst = 0;
    forEachCell(rows, kDecimalVoteRows, [&](std::string_view cell) {
        const std::size_t lastComma = cell.rfind(',');
        const std::size_t lastPoint = cell.rfind('.');
        if (lastComma != std::string_view::npos && lastPoint != std::string_view::npos) {
            // Whichever mark comes last is taken as the decimal: "1.234,56" votes for the comma,
            // "1,234.56" against.
            ++(lastPoint < lastComma ? votesFor : votesAgainst);
        } else if (semicolon && lastComma != std::string_view::npos &&
                   characterCount(cell.substr(lastComma + 1)) == 2) {
            // With a semicolon delimiter, a comma followed by exactly two characters, as in
            // "12,50", also votes for; "1,500" does not.
            ++votesFor;
        }
    });
    return votesFor != votesAgainst ? votesFor > votesAgainst : semicolon;
}

bool csv::detectDayFirstDateHint(const CSVRows& rows, std::string_view delimiter) {
    int64_t dayFirst = 0;
    int64_t monthFirst = 0;
    forEachCell(rows, kDateVoteRows, [&](std::string_view cell) {
        const bool dotted = cell.find('.') != std::string_view::npos;
        if (!dotted && cell.find('/') == std::string_view::npos) {
            return;
        }
        // Any dot makes dots the separator, so "1.5/2/3" splits into two pieces and is skipped.
        const std::vector<std::string_view> parts = pieces(cell, dotted ? '.' : '/');
        if (parts.size() != 3) {
            return;
        }
        const std::optional<int64_t> first = readInteger(parts[0]);
        const std::optional<int64_t> second = readInteger(parts[1]);
        if (!first || !second) {
            return;
        }
        if (dotted) {
            // Dotted dates vote only for day-first, worth two, and need a year of at least four
            // characters: "25.03.2024" counts, while "1.234.567" does not.
            if (characterCount(parts[2]) >= 4 && *first > 12 && *second <= 12) {
                dayFirst += 2;
            }
        } else if (firstFourCharactersNumeric(parts[2])) {
            if (*first > 12 && *second <= 12) {
                ++dayFirst;
            } else if (*second > 12 && *first <= 12) {
                ++monthFirst;
            }
        }
    });
    return dayFirst != monthFirst ? dayFirst > monthFirst : delimiter == ";";
}

} // namespace tallyfold
