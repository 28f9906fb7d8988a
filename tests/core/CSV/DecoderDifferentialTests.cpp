#include "Engines/CSV/TextDecoding.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <unicode/ucnv.h>
#include <unicode/ustring.h>
#include <vector>

namespace tallyfold {
namespace {

// The bytes converted to UTF-8 by ICU's converter of that name, or nothing
// when the converter meets a byte sequence it cannot map (it stops there
// instead of substituting).
std::optional<std::string> icuDecode(const char* converterName, std::string_view bytes) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UConverter, decltype(&ucnv_close)> converter(ucnv_open(converterName, &status),
                                                                 ucnv_close);
    EXPECT_TRUE(U_SUCCESS(status)) << converterName;
    ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    std::u16string units(bytes.size() + 1, u'\0');
    const int32_t length = ucnv_toUChars(converter.get(), units.data(), static_cast<int32_t>(units.size()),
                                         bytes.data(), static_cast<int32_t>(bytes.size()), &status);
    if (U_FAILURE(status)) {
        return std::nullopt;
    }
    std::string utf8(static_cast<std::size_t>(length) * 3, '\0');
    int32_t utf8Length = 0;
    u_strToUTF8(utf8.data(), static_cast<int32_t>(utf8.size()), &utf8Length, units.data(), length, &status);
    EXPECT_TRUE(U_SUCCESS(status));
    utf8.resize(static_cast<std::size_t>(utf8Length));
    return utf8;
}

struct Decoding {
    std::string encodingName;
    std::string text;
    friend bool operator==(const Decoding&, const Decoding&) = default;
};

std::ostream& operator<<(std::ostream& out, const Decoding& decoding) {
    return out << decoding.encodingName << " (" << decoding.text.size() << " bytes)";
}

// The order of guesses the reader documents, each guess decided by ICU.
Decoding icuReference(std::string_view bytes) {
    const auto startsWith = [&](std::string_view mark) {
        return bytes.substr(0, mark.size()) == mark;
    };
    if (startsWith("\xEF\xBB\xBF")) {
        if (auto text = icuDecode("UTF-8", bytes.substr(3))) {
            return {"UTF-8 (BOM)", *text};
        }
    }
    if (startsWith("\xFF\xFE")) {
        if (auto text = icuDecode("UTF-16LE", bytes.substr(2))) {
            return {"UTF-16 LE", *text};
        }
    }
    if (startsWith("\xFE\xFF")) {
        if (auto text = icuDecode("UTF-16BE", bytes.substr(2))) {
            return {"UTF-16 BE", *text};
        }
    }
    if (auto text = icuDecode("UTF-8", bytes)) {
        return {"UTF-8", *text};
    }
    // ICU maps the five bytes Windows-1252 leaves unassigned to the C1
    // controls; the reader names such a file ISO-8859-1 instead, which reads
    // them as the same characters.
    if (bytes.find_first_of("\x81\x8D\x8F\x90\x9D") == std::string_view::npos) {
        if (auto text = icuDecode("windows-1252", bytes)) {
            return {"Windows-1252", *text};
        }
    }
    return {"ISO-8859-1", *icuDecode("ISO-8859-1", bytes)};
}

Decoding decoded(std::string_view bytes) {
    const csv::DecodedText result = csv::decodeText(bytes);
    return {result.encodingName, std::string(result.text())};
}

std::vector<std::string> corpus() {
    std::vector<std::string> inputs;
    for (const auto& entry : std::filesystem::directory_iterator(TALLYFOLD_FUZZ_CORPUS_DIR "/parse_csv")) {
        std::ifstream file(entry.path(), std::ios::binary);
        inputs.emplace_back(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    return inputs;
}

// Random inputs that reach every guess: a byte-order mark or none, then bytes
// drawn from ASCII, the upper half, UTF-8 lead and trail bytes and surrogate
// halves, so that well-formed and broken sequences both come up often.
std::vector<std::string> randomInputs() {
    std::mt19937 random(20260317);
    const std::string_view marks[] = {"", "", "\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"};
    const unsigned char pool[] = {'a',  ',',  '\n', 0x00, 0x7F, 0x80, 0x81, 0x8D, 0x9F, 0xA0, 0xBF, 0xC0,
                                  0xC2, 0xDF, 0xD8, 0xDC, 0xE0, 0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xFF};
    std::vector<std::string> inputs;
    for (int i = 0; i < 20'000; ++i) {
        std::string input(marks[random() % std::size(marks)]);
        const std::size_t length = random() % 12;
        for (std::size_t k = 0; k < length; ++k) {
            input.push_back(
                static_cast<char>(random() % 3 == 0 ? pool[random() % std::size(pool)] : random() % 256));
        }
        inputs.push_back(std::move(input));
    }
    return inputs;
}

TEST(DecoderDifferentialTest, FuzzCorpusDecodesAsIcuDecodesIt) {
    for (const std::string& input : corpus()) {
        EXPECT_EQ(decoded(input), icuReference(input)) << testing::PrintToString(input);
    }
}

TEST(DecoderDifferentialTest, RandomBytesDecodeAsIcuDecodesThem) {
    std::set<std::string> encodings;
    for (const std::string& input : randomInputs()) {
        const Decoding decoding = decoded(input);
        EXPECT_EQ(decoding, icuReference(input)) << testing::PrintToString(input);
        encodings.insert(decoding.encodingName);
    }
    // Every guess was reached, and so compared.
    EXPECT_EQ(encodings.size(), 6u);
}

} // namespace
} // namespace tallyfold
