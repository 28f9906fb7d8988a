#include "Engines/CSV/AmountReading.h"
#include "Engines/CSV/DirtyCSVParser.h"
#include "Models/DecimalDigits.h"
#include "Models/UnicodeText.h"

#include <algorithm>
#include <unicode/uchar.h>

namespace tallyfold {
namespace {

// What one walk over an amount's characters found. Only digits, points and
// commas are kept; positions below count among those kept characters.
struct KeptCharacters {
    bool negative = false;
    std::size_t count = 0;
    std::size_t points = 0;
    std::size_t commas = 0;
    std::size_t lastPoint = 0;
    std::size_t lastComma = 0;
};

constexpr std::string_view minusSign = "\u2212";

// Currency symbols and grouping blanks that exports put around or inside numbers.
bool isDroppedSymbol(char32_t c) {
    switch (c) {
    case U'$':
    case U'\u20AC': // €
    case U'\u00A3': // £
    case U'\u00A5': // ¥
    case U'\u20B9': // ₹
    case U' ':
    case U'\u00A0':
    case U'\'':
        return true;
    default:
        return false;
    }
}

bool isLetter(char32_t c) {
    if (c < 0x80) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    }
    return u_isalpha(static_cast<UChar32>(c)) != 0;
}

// Marks and joiners that belong to the character before them (é written as e
// plus a combining accent is one letter).
bool continuesCharacter(char32_t c) {
    return (U_GET_GC_MASK(static_cast<UChar32>(c)) & U_GC_M_MASK) != 0 || c == U'\u200C' || c == U'\u200D';
}

// Strips the sign notations around the number: parentheses, a trailing minus,
// then a leading minus (either glyph) or plus.
std::string_view stripSigns(std::string_view text, bool& negative) {
    if (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
        text = unicode::trimWhitespace(text.substr(1, text.size() - 2));
        negative = true;
    }
    if (text.ends_with('-')) {
        text = unicode::trimWhitespace(text.substr(0, text.size() - 1));
        negative = !negative;
    }
    if (text.starts_with('-') || text.starts_with(minusSign)) {
        text = unicode::trimWhitespace(text.substr(text.starts_with('-') ? 1 : minusSign.size()));
        negative = !negative;
    } else if (text.starts_with('+')) {
        text = unicode::trimWhitespace(text.substr(1));
    }
    return text;
}

// Walks every character: keeps digits, points and commas, toggles the sign on
// inner minus signs, drops currency symbols, blanks and letters. Any other
// character means the text is not an amount.
std::optional<KeptCharacters> walkCharacters(std::string_view text, bool negative) {
    KeptCharacters kept{.negative = negative};
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto byte = static_cast<unsigned char>(text[pos]);
        if (decimal::isDigit(byte) || byte == '.' || byte == ',') {
            if (byte == '.') {
                ++kept.points;
                kept.lastPoint = kept.count;
            } else if (byte == ',') {
                ++kept.commas;
                kept.lastComma = kept.count;
            }
            ++kept.count;
            ++pos;
            continue;
        }
        const char32_t c = unicode::nextCodePoint(text, pos);
        if (c == U'-' || c == U'\u2212') {
            kept.negative = !kept.negative;
        } else if (isLetter(c)) {
            std::size_t next = pos;
            while (next < text.size() && continuesCharacter(unicode::nextCodePoint(text, next))) {
                pos = next;
            }
        } else if (!isDroppedSymbol(c)) {
            return std::nullopt;
        }
    }
    return kept;
}

// Position of the decimal separator among the kept characters, if there is one;
// every other point or comma groups digits.
std::optional<std::size_t> decimalSeparator(const KeptCharacters& kept, bool preferEuropeanDecimal) {
    if (kept.points > 0 && kept.commas > 0) {
        return std::max(kept.lastPoint, kept.lastComma);
    }
    if (kept.commas > 0) {
        const std::size_t following = kept.count - kept.lastComma - 1;
        if (kept.commas == 1 && (following == 1 || following == 2)) {
            return kept.lastComma;
        }
        return std::nullopt;
    }
    if (kept.points == 1) {
        const std::size_t following = kept.count - kept.lastPoint - 1;
        if (!(following == 3 && preferEuropeanDecimal)) {
            return kept.lastPoint;
        }
    }
    return std::nullopt;
}

// Cents from the kept characters: whole units before the separator, the
// fraction after it rounded half up on its third digit.
std::optional<int64_t> centsFromDigits(std::string_view text, std::optional<std::size_t> separator) {
    int64_t units = 0;
    bool hasUnitDigits = false;
    int64_t fraction = 0;
    std::size_t fractionDigits = 0;
    std::size_t index = 0;
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte == '.' || byte == ',') {
            ++index;
            continue;
        }
        if (!decimal::isDigit(byte)) {
            continue;
        }
        if (!separator || index < *separator) {
            if (!decimal::appendDigit(units, byte)) {
                return std::nullopt;
            }
            hasUnitDigits = true;
        } else {
            ++fractionDigits;
            const int64_t digit = byte - '0';
            if (fractionDigits == 1) {
                fraction = digit * 10;
            } else if (fractionDigits == 2) {
                fraction += digit;
            } else if (fractionDigits == 3 && digit >= 5) {
                fraction += 1;
            }
        }
        ++index;
    }
    if (!hasUnitDigits && fractionDigits == 0) {
        return std::nullopt;
    }
    int64_t cents = 0;
    if (__builtin_mul_overflow(units, 100, &cents) || __builtin_add_overflow(cents, fraction, &cents)) {
        return std::nullopt;
    }
    return cents;
}

// Whole units of at most this many digits cannot overflow in cents.
constexpr std::size_t kPlainUnitDigits = 15;

// readPlainAmountCents, with the result in `cents`: a returned optional is
// written to memory and read back, which costs more than the reading itself.
bool readPlainAmount(std::string_view text, int64_t& cents) {
    std::size_t i = 0;
    const bool negative = text.starts_with('-');
    if (negative) {
        ++i;
    }
    if (text.substr(i).starts_with('$')) {
        ++i;
    }
    // Whole units: digits, grouped by commas only when a decimal point follows.
    if (i == text.size() || !decimal::isDigit(static_cast<unsigned char>(text[i]))) {
        return false;
    }
    int64_t units = 0;
    std::size_t unitDigits = 0;
    bool grouped = false;
    for (; i < text.size() && text[i] != '.'; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == ',') {
            grouped = true;
        } else if (!decimal::isDigit(byte) || ++unitDigits > kPlainUnitDigits) {
            return false;
        } else {
            units = units * 10 + (byte - '0');
        }
    }
    int64_t fraction = 0;
    if (i < text.size()) {
        const std::string_view digits = text.substr(i + 1);
        if (digits.empty() || digits.size() > 2 || !std::all_of(digits.begin(), digits.end(), [](char c) {
                return decimal::isDigit(static_cast<unsigned char>(c));
            })) {
            return false;
        }
        fraction = (digits[0] - '0') * 10 + (digits.size() == 2 ? digits[1] - '0' : 0);
    } else if (grouped) {
        return false;
    }
    cents = units * 100 + fraction;
    if (negative) {
        cents = -cents;
    }
    return true;
}

} // namespace

std::optional<int64_t> csv::readPlainAmountCents(std::string_view text) {
    int64_t cents = 0;
    return readPlainAmount(text, cents) ? std::optional<int64_t>(cents) : std::nullopt;
}

std::optional<int64_t> DirtyCSVParser::parseAmountCents(std::string_view text, bool preferEuropeanDecimal) {
    int64_t cents = 0;
    if (readPlainAmount(text, cents)) {
        return cents;
    }
    return csv::readAmountCents(text, preferEuropeanDecimal);
}

std::optional<int64_t> csv::readAmountCents(std::string_view text, bool preferEuropeanDecimal) {
    bool negative = false;
    text = stripSigns(unicode::trimWhitespace(text), negative);
    if (text.empty()) {
        return std::nullopt;
    }
    const std::optional<KeptCharacters> kept = walkCharacters(text, negative);
    if (!kept || kept->count == 0) {
        return std::nullopt;
    }
    // After a successful walk the kept characters are exactly the text's ASCII
    // digits, points and commas, so the second pass can read bytes.
    const std::optional<int64_t> cents =
        centsFromDigits(text, decimalSeparator(*kept, preferEuropeanDecimal));
    if (!cents) {
        return std::nullopt;
    }
    return kept->negative ? -*cents : *cents;
}

} // namespace tallyfold
