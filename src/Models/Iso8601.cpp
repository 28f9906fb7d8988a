/*
 * Writes and reads second-precision ISO 8601 date-times by hand, without the process locale.
 * format splits a Timestamp into a day number and a second of the day and converts the day with
 * civilFromDays. parse checks fixed positions, reads each field with decimal::readDigits, applies
 * the zone offset and rejects moments that a 64-bit nanosecond Timestamp cannot hold.
 */
#include "Models/Iso8601.h"

#include "Models/CivilCalendar.h"
#include "Models/DecimalDigits.h"

#include <charconv>

namespace tallyfold::Iso8601 {
namespace {

// Expects month 1 to 12. parse tests the month range before it calls this, and the ||
// short-circuits, so kDays is never indexed out of range.
int64_t daysInMonth(int64_t year, int64_t month) {
    static constexpr int64_t kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// Timestamps count nanoseconds in 64 bits, which spans the years 1677 to 2262;
// a moment outside that span cannot be held and does not read.
constexpr int64_t kEarliestSecond =
    std::chrono::ceil<std::chrono::seconds>(Timestamp::min()).time_since_epoch().count();
// The bounds round inward, ceil at the low end and floor at the high end, so every accepted whole
// second fits in a Timestamp.
constexpr int64_t kLatestSecond =
    std::chrono::floor<std::chrono::seconds>(Timestamp::max()).time_since_epoch().count();

void appendTwoDigits(std::string& out, int64_t value) {
    out.push_back(static_cast<char>('0' + value / 10));
    out.push_back(static_cast<char>('0' + value % 10));
}

} // namespace

std::string format(Timestamp moment) {
    const auto seconds = std::chrono::floor<std::chrono::seconds>(moment).time_since_epoch().count();
    // Divides toward the past for negative seconds: -1 gives days -1 and secondOfDay 86399, so the
    // result is 1969-12-31T23:59:59Z.
    const int64_t days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
    const int64_t secondOfDay = seconds - days * 86400;
    const CivilDate date = civilFromDays(days);

    std::string out;
    char year[24];
    const auto [end, ec] = std::to_chars(year, year + sizeof year, date.year);
    // Pads years shorter than four digits with zeros, so year 987 becomes "0987".
    out.append(static_cast<std::size_t>(4 - std::min<std::ptrdiff_t>(end - year, 4)), '0');
    out.append(year, end);
    out.push_back('-');
    appendTwoDigits(out, date.month);
    out.push_back('-');
    appendTwoDigits(out, date.day);
    out.push_back('T');
    appendTwoDigits(out, secondOfDay / 3600);
    out.push_back(':');
    appendTwoDigits(out, secondOfDay / 60 % 60);
    out.push_back(':');
    appendTwoDigits(out, secondOfDay % 60);
    out.push_back('Z');
    return out;
}

std::optional<Timestamp> parse(std::string_view text) {
    // yyyy-MM-ddTHH:mm:ss is 19 characters; then Z or ±hh:mm.
    if (text.size() < 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':') {
        return std::nullopt;
    }
    const auto year = decimal::readDigits(text, 0, 4);
    const auto month = decimal::readDigits(text, 5, 2);
    const auto day = decimal::readDigits(text, 8, 2);
    const auto hour = decimal::readDigits(text, 11, 2);
    const auto minute = decimal::readDigits(text, 14, 2);
    const auto second = decimal::readDigits(text, 17, 2);
    if (!year || !month || !day || !hour || !minute || !second || *month < 1 || *month > 12 || *day < 1 ||
        *day > daysInMonth(*year, *month) || *hour > 23 || *minute > 59 || *second > 59) {
        return std::nullopt;
    }

    int64_t offsetSeconds = 0;
    const std::string_view zone = text.substr(19);
    // A zone other than "Z" must be exactly six characters, so "+0200" and "+02:00:00" are both
    // rejected.
    if (zone != "Z") {
        if (zone.size() != 6 || (zone[0] != '+' && zone[0] != '-') || zone[3] != ':') {
            return std::nullopt;
        }
        const auto offsetHours = decimal::readDigits(zone, 1, 2);
        const auto offsetMinutes = decimal::readDigits(zone, 4, 2);
        if (!offsetHours || !offsetMinutes || *offsetHours > 23 || *offsetMinutes > 59) {
            return std::nullopt;
        }
        // The offset is subtracted below, so "12:00:00+02:00" reads as 10:00:00Z.
        offsetSeconds = (*offsetHours * 3600 + *offsetMinutes * 60) * (zone[0] == '-' ? -1 : 1);
    }

    const int64_t days = daysFromCivil(*year, *month, *day);
    // The four-digit year limits the day count to a few million, so this product cannot overflow
    // before the range check.
    const int64_t seconds = days * 86400 + *hour * 3600 + *minute * 60 + *second - offsetSeconds;
    if (seconds < kEarliestSecond || seconds > kLatestSecond) {
        return std::nullopt;
    }
    return Timestamp{std::chrono::seconds{seconds}};
}

} // namespace tallyfold::Iso8601
