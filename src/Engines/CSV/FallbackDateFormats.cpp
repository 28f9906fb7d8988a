#include "Engines/CSV/FallbackDateFormats.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <memory>
#include <unicode/gregocal.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

namespace tallyfold {
namespace {

constexpr std::array<const char*, 4> patterns = {"MMM d, yyyy", "MMMM d, yyyy", "d MMM yyyy", "yyyyMMdd"};
constexpr int64_t millisecondsPerDay = 86'400'000;

using Formats = std::array<std::unique_ptr<icu::SimpleDateFormat>, patterns.size()>;

std::unique_ptr<icu::SimpleDateFormat> makeFormat(const char* pattern) {
    UErrorCode status = U_ZERO_ERROR;
    auto format = std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString(pattern, -1, US_INV),
                                                          icu::Locale("en_US_POSIX"), status);
    if (U_FAILURE(status)) {
        return nullptr;
    }
    auto calendar = std::make_unique<icu::GregorianCalendar>(icu::TimeZone::getGMT()->clone(),
                                                             icu::Locale("en_US_POSIX"), status);
    if (U_FAILURE(status)) {
        return nullptr;
    }
    // Day numbers count proleptic Gregorian days, so the calendar must not
    // switch to Julian reckoning before 1582.
    calendar->setGregorianChange(-INFINITY, status);
    calendar->setLenient(false);
    format->adoptCalendar(calendar.release());
    format->setLenient(false);
    return U_SUCCESS(status) ? std::move(format) : nullptr;
}

// Built once; each thread then parses with its own copies because ICU's
// formats keep per-parse state and may not be used by two threads at once.
const Formats& prototypes() {
    static const Formats formats = [] {
        Formats built;
        for (std::size_t i = 0; i < patterns.size(); ++i) {
            built[i] = makeFormat(patterns[i]);
        }
        return built;
    }();
    return formats;
}

Formats& threadFormats() {
    thread_local Formats formats = [] {
        Formats copies;
        const Formats& originals = prototypes();
        for (std::size_t i = 0; i < originals.size(); ++i) {
            if (originals[i]) {
                copies[i].reset(originals[i]->clone());
            }
        }
        return copies;
    }();
    return formats;
}

std::optional<int64_t> dayNumberOfInstant(UDate milliseconds) {
    // ICU's dates lie far inside this bound; the check keeps the conversion defined.
    if (!(std::fabs(milliseconds) < 1e18)) {
        return std::nullopt;
    }
    const auto ms = static_cast<int64_t>(milliseconds);
    const int64_t days = ms / millisecondsPerDay;
    return ms % millisecondsPerDay < 0 ? days - 1 : days;
}

char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// ICU's number reading takes more than digits in the all-digit form: white
// space between numbers and exponents (1E03 reads as 1000, 7E+4 as 70000).
bool mayStandInDigitForm(char c, char previous) {
    const bool exponentSign = (c == '+' || c == '-') && (previous == 'e' || previous == 'E');
    return (c >= '0' && c <= '9') || c == ' ' || (c >= '\t' && c <= '\r') || c == 'e' || c == 'E' ||
           exponentSign;
}

} // namespace

bool mayReadAsFallbackDate(std::string_view text) {
    bool hasDigit = false;
    bool fitsDigitForm = true;
    char previous = 0;
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return true; // ICU reads other digits, spaces and case foldings
        }
        hasDigit = hasDigit || (c >= '0' && c <= '9');
        fitsDigitForm = fitsDigitForm && mayStandInDigitForm(c, previous);
        previous = c;
    }
    if (!hasDigit) {
        return false; // every form holds a day or a year in digits
    }
    if (fitsDigitForm) {
        return true;
    }
    // The other forms need a month name, full or short; each starts with its
    // three-letter abbreviation.
    static constexpr std::array<std::string_view, 12> months = {"jan", "feb", "mar", "apr", "may", "jun",
                                                                "jul", "aug", "sep", "oct", "nov", "dec"};
    for (std::size_t i = 0; i + 3 <= text.size(); ++i) {
        const std::array<char, 3> lowered = {asciiLower(text[i]), asciiLower(text[i + 1]),
                                             asciiLower(text[i + 2])};
        if (std::find(months.begin(), months.end(), std::string_view(lowered.data(), lowered.size())) !=
            months.end()) {
            return true;
        }
    }
    return false;
}

std::optional<int64_t> parseFallbackDayNumber(std::string_view text) {
    // A column of text no form can read (n/a, pending, 31/31/2026) must not
    // cost ICU's readers a hundred microseconds a cell.
    if (!mayReadAsFallbackDate(text)) {
        return std::nullopt;
    }
    return readWithFallbackForms(text);
}

std::optional<int64_t> readWithFallbackForms(std::string_view text) {
    if (text.size() > static_cast<std::size_t>(INT32_MAX)) {
        return std::nullopt;
    }
    const icu::UnicodeString unicodeText =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    for (const auto& format : threadFormats()) {
        if (!format) {
            continue;
        }
        icu::ParsePosition position(0);
        const UDate instant = format->parse(unicodeText, position);
        if (position.getErrorIndex() < 0 && position.getIndex() == unicodeText.length()) {
            return dayNumberOfInstant(instant);
        }
    }
    return std::nullopt;
}

} // namespace tallyfold
