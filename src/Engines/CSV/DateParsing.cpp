#include "Engines/CSV/DirtyCSVParser.h"
#include "Engines/CSV/FallbackDateFormats.h"
#include "Models/CivilCalendar.h"
#include "Models/DecimalDigits.h"
#include "Models/SaturatingMath.h"
#include "Models/UnicodeText.h"

#include <array>
#include <charconv>

namespace tallyfold {
namespace {

using ParsedDate = DirtyCSVParser::ParsedDate;

constexpr int64_t secondsPerDay = 86'400;

ParsedDate dateOfDayNumber(int64_t dayNumber) {
    return {Date{std::chrono::seconds{mulSaturating(dayNumber, secondsPerDay)}}, dayNumber};
}

// Numeric forms only cover the years an export can plausibly hold; anything
// outside is left to the named-month readers.
std::optional<ParsedDate> acceptDay(int64_t year, int64_t month, int64_t day) {
    if (year < 1970 || year > 2100 || month < 1 || month > 12 || day < 1 || day > 31) {
        return std::nullopt;
    }
    // A day past the month's end rolls into the next month through the day number.
    return dateOfDayNumber(daysFromCivil(year, month, day));
}

int64_t widenTwoDigitYear(int64_t year) {
    return year < 100 ? year + 2000 : year;
}

// An optional sign then ASCII digits only.
std::optional<int64_t> readInteger(std::string_view text) {
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) {
        text.remove_prefix(1);
    }
    const std::optional<int64_t> value = decimal::readDigits(text, 0, text.size());
    if (!value) {
        return std::nullopt;
    }
    return negative ? -*value : *value;
}

std::string_view firstSpacePiece(std::string_view text) {
    return text.substr(0, text.find(' '));
}

// The three integers of `text` split at `separator` (empty pieces dropped), or
// nullopt unless there are exactly three pieces and each reads as an integer.
// `firstPieceLength` receives the length of the first piece.
std::optional<std::array<int64_t, 3>> threeIntegers(std::string_view text, char separator,
                                                    std::size_t& firstPieceLength) {
    std::array<int64_t, 3> values{};
    std::size_t count = 0;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find(separator), text.size());
        const std::string_view piece = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        if (piece.empty()) {
            continue;
        }
        const std::optional<int64_t> value = readInteger(piece);
        if (count == values.size() || !value) {
            return std::nullopt;
        }
        if (count == 0) {
            firstPieceLength = piece.size();
        }
        values[count++] = *value;
    }
    if (count != values.size()) {
        return std::nullopt;
    }
    return values;
}

// yyyy-MM-dd or yyyy/MM/dd in the first ten bytes; anything after them (a time,
// a zone) is ignored.
std::optional<ParsedDate> parseIsoPrefix(std::string_view text) {
    if (text.size() < 10 || (text[4] != '-' && text[4] != '/') || text[7] != text[4]) {
        return std::nullopt;
    }
    const auto year = decimal::readDigits(text, 0, 4);
    const auto month = decimal::readDigits(text, 5, 2);
    const auto day = decimal::readDigits(text, 8, 2);
    if (!year || !month || !day) {
        return std::nullopt;
    }
    return acceptDay(*year, *month, *day);
}

// d.M.yy or d.M.yyyy, as German and Swiss exports write dates.
std::optional<ParsedDate> parseDotted(std::string_view text) {
    std::size_t firstPieceLength = 0;
    const auto values = threeIntegers(firstSpacePiece(text), '.', firstPieceLength);
    if (!values) {
        return std::nullopt;
    }
    const auto [day, month, year] = *values;
    return acceptDay(widenTwoDigitYear(year), month, day);
}

// yyyy/M/d, or the day and month in either order before the year; a part above
// 12 must be the day, otherwise the preference decides.
std::optional<ParsedDate> parseSeparated(std::string_view text, char separator, bool preferDayFirst) {
    std::size_t firstPieceLength = 0;
    const auto values = threeIntegers(firstSpacePiece(text), separator, firstPieceLength);
    if (!values) {
        return std::nullopt;
    }
    const auto [a, b, c] = *values;
    if (firstPieceLength == 4) {
        return acceptDay(a, b, c);
    }
    const int64_t year = widenTwoDigitYear(c);
    if (a > 12) {
        return acceptDay(year, b, a);
    }
    if (b > 12) {
        return acceptDay(year, a, b);
    }
    return preferDayFirst ? acceptDay(year, b, a) : acceptDay(year, a, b);
}

// Five user-perceived characters or fewer. Counting them needs ICU only when
// the text is longer in bytes and not plain ASCII.
bool isTooShortForADate(std::string_view text) {
    return text.size() <= 5 || (!unicode::isAscii(text) && unicode::graphemes(text).size() <= 5);
}

} // namespace

std::optional<DirtyCSVParser::ParsedDate> DirtyCSVParser::parseDate(std::string_view text,
                                                                    bool preferDayFirst) {
    text = unicode::trimWhitespace(text);
    // Text the ISO form reads has at least ten ASCII characters, so it need not
    // wait for the length check, which costs a scan.
    if (auto date = parseIsoPrefix(text)) {
        return date;
    }
    if (isTooShortForADate(text)) {
        return std::nullopt;
    }
    if (text.find('.') != std::string_view::npos) {
        if (auto date = parseDotted(text)) {
            return date;
        }
    }
    const bool hasSlash = text.find('/') != std::string_view::npos;
    if (hasSlash || text.find('-') != std::string_view::npos) {
        if (auto date = parseSeparated(text, hasSlash ? '/' : '-', preferDayFirst)) {
            return date;
        }
    }
    const std::optional<int64_t> dayNumber = parseFallbackDayNumber(text);
    if (!dayNumber) {
        return std::nullopt;
    }
    return dateOfDayNumber(*dayNumber);
}

int64_t DirtyCSVParser::daysFromCivil(int64_t year, int64_t month, int64_t day) {
    return tallyfold::daysFromCivil(year, month, day);
}

std::string DirtyCSVParser::formatDayNumber(int64_t dayNumber) {
    const CivilDate civil = civilFromDays(dayNumber);
    char buffer[32];
    char* end = std::to_chars(buffer, buffer + sizeof buffer, civil.year).ptr;
    for (const int64_t part : {civil.month, civil.day}) {
        *end++ = '-';
        *end++ = static_cast<char>('0' + part / 10);
        *end++ = static_cast<char>('0' + part % 10);
    }
    return std::string(buffer, end);
}

} // namespace tallyfold
