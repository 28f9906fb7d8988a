#include "Models/TransactionRecord.h"

#include "Models/SaturatingMath.h"
#include "Models/UnicodeText.h"

#include <algorithm>
#include <array>
#include <cstdint>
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

// Each byte of ASCII word text lower-cased; 0 for bytes that are no letter or digit.
constexpr std::array<char, 256> kLowerWordBytes = [] {
    std::array<char, 256> table{};
    for (int c = '0'; c <= '9'; ++c) {
        table[static_cast<std::size_t>(c)] = static_cast<char>(c);
    }
    for (int c = 'a'; c <= 'z'; ++c) {
        table[static_cast<std::size_t>(c)] = static_cast<char>(c);
        table[static_cast<std::size_t>(c - 'a' + 'A')] = static_cast<char>(c);
    }
    return table;
}();

char lowerWordByte(char c) {
    return kLowerWordBytes[static_cast<unsigned char>(c)];
}

bool isAsciiAlphanumeric(char c) {
    return lowerWordByte(c) != 0;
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
    for (std::size_t pos = unicode::skipAscii(text, 0); pos < text.size();
         pos = unicode::skipAscii(text, pos)) {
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

constexpr std::array<std::string_view, 18> kStopWords{"the",  "and",  "for",     "from",     "inc",    "llc",
                                                      "ltd",  "corp", "payment", "transfer", "payout", "ach",
                                                      "wire", "pos",  "debit",   "credit",   "card",   "usd"};

// Up to eight bytes as one number, the rest zero, so that a short word
// compares in one step. Tokens hold no NUL, so the padding cannot make two
// different tokens alike.
constexpr std::size_t kPackedBytes = sizeof(uint64_t);
constexpr uint64_t packed(std::string_view word) {
    uint64_t value = 0;
    for (std::size_t i = 0; i < word.size() && i < kPackedBytes; ++i) {
        value |= uint64_t{static_cast<unsigned char>(word[i])} << (8 * i);
    }
    return value;
}

constexpr std::array<uint64_t, kStopWords.size()> kPackedStopWords = [] {
    std::array<uint64_t, kStopWords.size()> words{};
    for (std::size_t i = 0; i < kStopWords.size(); ++i) {
        words[i] = packed(kStopWords[i]);
    }
    return words;
}();

constexpr bool kStopWordsArePackable = std::all_of(
    kStopWords.begin(), kStopWords.end(), [](std::string_view word) { return word.size() <= kPackedBytes; });
static_assert(kStopWordsArePackable, "longer stop words need a comparison of their own");

// Every token of a million-row file is checked here.
bool isStopWord(std::string_view token) {
    if (token.size() > kPackedBytes) {
        return false;
    }
    const uint64_t value = packed(token);
    return std::find(kPackedStopWords.begin(), kPackedStopWords.end(), value) != kPackedStopWords.end();
}

bool isKeptToken(std::string_view token, std::size_t characterCount) {
    return characterCount >= 2 && !isStopWord(token);
}

// Every description of a million-row file passes here: each run of ASCII
// letters and digits is lower-cased straight into the joined tokens. A kept
// token gains a NUL but was followed by a separator or the end of the text,
// so the tokens take at most one byte more than the text.
void appendAsciiTokens(std::string_view text, std::string& joined) {
    const std::size_t base = joined.size();
    joined.resize(base + text.size() + 1);
    char* const first = joined.data() + base;
    char* out = first;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && !isAsciiAlphanumeric(text[i])) {
            ++i;
        }
        char* const token = out;
        while (i < text.size() && isAsciiAlphanumeric(text[i])) {
            *out++ = lowerWordByte(text[i++]);
        }
        const auto length = static_cast<std::size_t>(out - token);
        if (length > 0 && isKeptToken({token, length}, length)) {
            *out++ = '\0';
        } else {
            out = token;
        }
    }
    joined.resize(base + static_cast<std::size_t>(out - first));
}

void appendUnicodeTokens(std::string_view lowered, std::string& joined) {
    std::size_t runStart = 0;
    std::size_t runEnd = 0;
    std::size_t runCharacters = 0;
    const auto keepRun = [&] {
        if (runCharacters == 0) {
            return;
        }
        const std::string_view token = lowered.substr(runStart, runEnd - runStart);
        if (isKeptToken(token, runCharacters)) {
            joined.append(token).push_back('\0');
        }
        runCharacters = 0;
    };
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
        keepRun();
    }
    keepRun();
}

} // namespace

TransactionRecord::TransactionRecord(Uuid recordId, int64_t row, SourceSide recordSide,
                                     std::optional<Date> recordDate, std::string_view dateText,
                                     std::optional<int64_t> day, int64_t amount, int64_t fee,
                                     std::string_view descriptionText, std::string_view referenceText)
    : id(recordId), rowIndex(row), side(recordSide), date(recordDate), dayNumber(day), amountCents(amount),
      feeCents(fee), netAmountCents(netAmount(amount, fee)) {
    std::string tokens;
    appendTokens(descriptionText, tokens);
    auto store = std::make_shared<RecordTextStore>(nullptr, dateText.size() + descriptionText.size() +
                                                                referenceText.size() + tokens.size());
    dateString = RecordText(store->copy(dateText));
    description = RecordText(store->copy(descriptionText));
    reference = RecordText(store->copy(referenceText));
    normalizedTokens = RecordTokens(store->copy(tokens));
    texts_ = std::move(store);
}

TransactionRecord::TransactionRecord(Uuid recordId, int64_t row, SourceSide recordSide,
                                     std::optional<Date> recordDate, RecordText dateText,
                                     std::optional<int64_t> day, int64_t amount, int64_t fee,
                                     RecordText descriptionText, RecordText referenceText,
                                     RecordTokens tokens, std::shared_ptr<const RecordTextStore> texts)
    : id(recordId), rowIndex(row), side(recordSide), date(recordDate), dateString(dateText), dayNumber(day),
      amountCents(amount), feeCents(fee), netAmountCents(netAmount(amount, fee)),
      description(descriptionText), reference(referenceText), normalizedTokens(tokens),
      texts_(std::move(texts)) {}

std::vector<std::string> TransactionRecord::tokenize(std::string_view text) {
    std::string joined;
    appendTokens(text, joined);
    return RecordTokens(joined).strings();
}

void TransactionRecord::appendTokens(std::string_view text, std::string& joined) {
    if (text.empty()) {
        return;
    }
    if (wordsAreAscii(text)) {
        appendAsciiTokens(text, joined);
    } else {
        appendUnicodeTokens(unicode::toLower(text), joined);
    }
}

bool operator==(const TransactionRecord& a, const TransactionRecord& b) {
    return a.id == b.id && a.rowIndex == b.rowIndex && a.side == b.side && a.date == b.date &&
           a.dateString == b.dateString && a.dayNumber == b.dayNumber && a.amountCents == b.amountCents &&
           a.feeCents == b.feeCents && a.netAmountCents == b.netAmountCents &&
           a.description == b.description && a.reference == b.reference &&
           a.normalizedTokens == b.normalizedTokens;
}

const std::unordered_set<std::string_view>& TransactionRecord::stopWords() {
    static const std::unordered_set<std::string_view> words(kStopWords.begin(), kStopWords.end());
    return words;
}

} // namespace tallyfold
