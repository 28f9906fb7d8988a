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

void keepToken(std::string_view token, std::size_t characterCount, std::vector<std::string>& tokens) {
    if (characterCount >= 2 && !TransactionRecord::stopWords().contains(token)) {
        tokens.emplace_back(token);
    }
}

std::vector<std::string> tokenizeAscii(std::string_view lowered) {
    std::vector<std::string> tokens;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= lowered.size(); ++i) {
        if (i < lowered.size() && isAsciiAlphanumeric(lowered[i])) {
            continue;
        }
        keepToken(lowered.substr(start, i - start), i - start, tokens);
        start = i + 1;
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

TransactionRecord::TransactionRecord(Uuid id, int64_t rowIndex, SourceSide side, std::optional<Date> date,
                                     std::string dateString, std::optional<int64_t> dayNumber,
                                     int64_t amountCents, int64_t feeCents, std::string description,
                                     std::string reference)
    : id(id), rowIndex(rowIndex), side(side), date(date), dateString(std::move(dateString)),
      dayNumber(dayNumber), amountCents(amountCents), feeCents(feeCents),
      netAmountCents(netAmount(amountCents, feeCents)), description(std::move(description)),
      reference(std::move(reference)), normalizedTokens(tokenize(this->description)) {}

std::vector<std::string> TransactionRecord::tokenize(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    const std::string lowered = unicode::toLower(text);
    return unicode::isAscii(lowered) ? tokenizeAscii(lowered) : tokenizeUnicode(lowered);
}

const std::unordered_set<std::string_view>& TransactionRecord::stopWords() {
    static const std::unordered_set<std::string_view> words{
        "the",      "and",    "for", "from", "inc", "llc",   "ltd",    "corp", "payment",
        "transfer", "payout", "ach", "wire", "pos", "debit", "credit", "card", "usd"};
    return words;
}

} // namespace tallyfold
