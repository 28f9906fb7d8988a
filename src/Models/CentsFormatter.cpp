/*
 * Turns signed cents into money text, either with a sign, currency symbol and thousands commas for
 * display or as plain decimal text for files. Each form takes the unsigned magnitude, writes the
 * sign from the signed value, prints the whole units with std::to_chars and ends with appendCents.
 */
#include "Models/CentsFormatter.h"

#include "Models/SaturatingMath.h"

#include <charconv>

namespace tallyfold::CentsFormatter {
namespace {

// Uses only the last two decimal digits of the magnitude, so 1234505 cents gives ".05" and the
// whole units are printed by the caller.
void appendCents(std::string& out, uint64_t magnitude) {
    const uint64_t fraction = magnitude % 100;
    out.push_back('.');
    out.push_back(static_cast<char>('0' + fraction / 10));
    out.push_back(static_cast<char>('0' + fraction % 10));
}

} // namespace

std::string format(int64_t cents, std::string_view currencySymbol, bool showPlusSign) {
    const uint64_t value = magnitude(cents);
    std::string out;
    // The sign comes from the signed input, so zero gets neither sign, even with showPlusSign.
    if (cents < 0) {
        out.push_back('-');
    } else if (cents > 0 && showPlusSign) {
        out.push_back('+');
    }
    out.append(currencySymbol);

    // 24 characters hold any unsigned 64-bit value, which has at most 20 digits.
    char digits[24];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value / 100);
    const auto length = static_cast<std::size_t>(end - digits);
    for (std::size_t i = 0; i < length; ++i) {
        // A comma goes before each digit that has a multiple of three digits after it. For 1234567
        // whole units the length is 7, so commas come before i = 1 and i = 4, giving "1,234,567".
        if (i > 0 && (length - i) % 3 == 0) {
            out.push_back(',');
        }
        out.push_back(digits[i]);
    }
    appendCents(out, value);
    return out;
}

void appendDecimal(std::string& out, int64_t cents) {
    const uint64_t value = magnitude(cents);
    if (cents < 0) {
        out.push_back('-');
    }
    char digits[24];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value / 100);
    out.append(digits, end);
    appendCents(out, value);
}

std::string formatDecimal(int64_t cents) {
    std::string out;
    appendDecimal(out, cents);
    return out;
}

} // namespace tallyfold::CentsFormatter
