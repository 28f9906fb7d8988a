#include "Engines/CSV/FallbackDateFormats.h"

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

} // namespace

std::optional<int64_t> parseFallbackDayNumber(std::string_view text) {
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
