#include "Engines/CSV/FieldScan.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace tallyfold {
namespace {

constexpr char kDelimiters[] = {',', ';', '\t', '|'};

// Every scan that can start in `text` ends where the byte-by-byte scan ends:
// the vector scan's, and the block scanner's, asked from every position in
// turn as the tokeniser asks and from each position afresh.
void expectScansAgree(const std::string& text, const std::string& what) {
    const char* const end = text.data() + text.size();
    for (const char delimiter : kDelimiters) {
        rfc4180::FieldEndScanner inTurn(text.data(), text.size(), delimiter);
        for (const char* p = text.data(); p <= end; ++p) {
            const char* const expected = rfc4180::findFieldEndPortable(p, end, delimiter);
            const auto offset = static_cast<std::size_t>(p - text.data());
            const std::string where =
                what + " at byte " + std::to_string(offset) + ", delimiter " + std::to_string(delimiter);
            ASSERT_EQ(rfc4180::findFieldEnd(p, end, delimiter), expected) << where;
            ASSERT_EQ(text.data() + inTurn.next(offset), expected) << where;
            rfc4180::FieldEndScanner afresh(text.data(), text.size(), delimiter);
            ASSERT_EQ(text.data() + afresh.next(offset), expected) << where;
        }
    }
}

std::vector<std::filesystem::path> filesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files.push_back(entry.path());
        }
    }
    return files;
}

TEST(FieldScanTest, AgreesWithTheByteScanOnTheFuzzCorpusAndTheSampleFiles) {
    const std::filesystem::path data = TALLYFOLD_TEST_DATA_DIR;
    std::vector<std::filesystem::path> files = filesIn(data / ".." / ".." / "fuzz" / "corpus" / "parse_csv");
    const std::vector<std::filesystem::path> samples = filesIn(data / "csv");
    files.insert(files.end(), samples.begin(), samples.end());
    ASSERT_GT(files.size(), samples.size());
    for (const std::filesystem::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        expectScansAgree(text, file.filename().string());
    }
}

// Random bytes, some dense in field ends and some sparse, of every length
// around the block size, so that ends fall at every place in a block and in
// the tail.
TEST(FieldScanTest, AgreesWithTheByteScanOnRandomBytes) {
    std::mt19937_64 random(11);
    for (int round = 0; round < 400; ++round) {
        const auto length = random() % 200;
        const auto endShare = 1 + random() % 40;
        std::string text;
        for (std::size_t i = 0; i < length; ++i) {
            const char ends[] = {',', ';', '\t', '|', '\r', '\n'};
            text += random() % endShare == 0 ? ends[random() % std::size(ends)]
                                             : static_cast<char>(random() % 256);
        }
        expectScansAgree(text, "round " + std::to_string(round));
    }
}

} // namespace
} // namespace tallyfold
