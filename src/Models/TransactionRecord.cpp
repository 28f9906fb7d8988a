#include "Models/TransactionRecord.h"

#include "Models/SaturatingMath.h"
#include "Models/UnicodeText.h"

#include <unicode/uchar.h>

namespace tallyfold {
namespace {

int64_t netAmount(int64_t amountCents, int64_t feeCents) {
    if (feeCents == 0) {
        return amountCents;
    }
    // Computed on unsigned values: the fee's magnitude may be 2^63.
    const uint64_t fee = magnitude(feeCents);
    const uint64_t amount = static_cast<uint64_t>(amountCents);
    return static_cast<int64_t>(amountCents >= 0 ? amount - fee : amount + fee);
}

bool isAsciiAlphanumeric(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// A user-perceived character is a letter or a number by its first scalar.
bool isLetterOrNumber(std::string_view character) {
    std::size_t pos = 0;
    const auto c = static_cast<UChar32>(unicode::nextCodePoint(character, pos));
    return u_hasBinaryProperty(c, UCHAR_ALPHABETIC) ||
           u_getIntPropertyValue(c, UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}

// True when every non-ASCII character only separates words: a dash, bullet or
// no-break space that is neither a letter nor a number, joins no neighbour and
// has no lower case. Descriptions like ‘Acme — Starter Plan’ then take the
// ASCII path. Invalid bytes separate words on either path.
bool wordsAreAscii(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        if (static_cast<unsigned char>(text[pos]) < 0x80) {
            ++pos;
            continue;
        }
        const auto c = static_cast<UChar32>(unicode::nextCodePoint(text, pos));
        if (u_getIntPropertyValue(c, UCHAR_GRAPHEME_CLUSTER_BREAK) != U_GCB_OTHER ||
            u_hasBinaryProperty(c, UCHAR_ALPHABETIC) ||
            u_hasBinaryProperty(c, UCHAR_CHANGES_WHEN_LOWERCASED) ||
            u_getIntPropertyValue(c, UCHAR_NUMERIC_TYPE) != U_NT_NONE) {
            return false;
        }
    }
    return true;
}

void keepToken(std::string_view token, std::size_t characterCount, std::vector<std::string>& tokens) {
    if (characterCount >= 2 && !TransactionRecord::stopWords().contains(token)) {
        tokens.emplace_back(token);
    }
}

// Lower-cases each run as it is cut, so the text itself is never copied.
std::vector<std::string> tokenizeAscii(std::string_view text) {
    std::vector<std::string> tokens;
    std::string token;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && isAsciiAlphanumeric(text[i])) {
            token.push_back(text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a')
                                                             : text[i]);
            continue;
        }
        keepToken(token, token.size(), tokens);
        token.clear();
    }
    return tokens;
}

std::vector<std::string> tokenizeUnicode(std::string_view lowered) {
    std::vector<std::string> tokens;
    std::size_t runStart = 0;
    std::size_t runEnd = 0;
    std::size_t runCharacters = 0;
    for (std::string_view character : unicode::graphemes(lowered)) {
        const auto offset = static_cast<std::size_t>(character.data() - lowered.data());
        if (isLetterOrNumber(character)) {
            if (runCharacters == 0) {
                runStart = offset;
            }
            runEnd = offset + character.size();
            ++runCharacters;
            continue;
        }
        keepToken(lowered.substr(runStart, runEnd - runStart), runCharacters, tokens);
        runCharacters = 0;
    }
    keepToken(lowered.substr(runStart, runEnd - runStart), runCharacters, tokens);
    return tokens;
}

} // namespace

TransactionRecord::TransactionRecord(Uuid recordId, int64_t row, SourceSide recordSide,
                                     std::optional<Date> recordDate, std::string dateText,
                                     std::optional<int64_t> day, int64_t amount, int64_t fee,
                                     std::string descriptionText, std::string referenceText)
    : id(recordId), rowIndex(row), side(recordSide), date(recordDate), dateString(std::move(dateText)),
      dayNumber(day), amountCents(amount), feeCents(fee), netAmountCents(netAmount(amount, fee)),
      description(std::move(descriptionText)), reference(std::move(referenceText)),
      normalizedTokens(tokenize(description)) {}

std::vector<std::string> TransactionRecord::tokenize(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    return wordsAreAscii(text) ? tokenizeAscii(text) : tokenizeUnicode(unicode::toLower(text));
}

const std::unordered_set<std::string_view>& TransactionRecord::stopWords() {
    static const std::unordered_set<std::string_view> words{
        "the",      "and",    "for", "from", "inc", "llc",   "ltd",    "corp", "payment",
        "transfer", "payout", "ach", "wire", "pos", "debit", "credit", "card", "usd"};
    return words;
}

} // namespace tallyfold
