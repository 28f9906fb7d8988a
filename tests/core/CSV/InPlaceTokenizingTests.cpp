#include "Engines/CSV/DirtyCSVError.h"
#include "Engines/CSV/TableTokenizing.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <string>
#include <variant>
#include <vector>

namespace tallyfold {
namespace {

using Cells = std::vector<std::vector<std::string>>;

struct Outcome {
    std::vector<std::string> headerCells;
    Cells rows;
    std::size_t width = 0;
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

// A table, or the case of the parser error that ended the tokenising.
using Result = std::variant<Outcome, DirtyCSVError::Case>;

template <class Tokenize> Result resultOf(Tokenize tokenize) {
    try {
        const csv::TableCells cells = tokenize();
        Outcome outcome{cells.headerCells, {}, cells.rows.width()};
        for (const CSVRows::Row row : cells.rows) {
            outcome.rows.emplace_back(row.begin(), row.end());
        }
        return outcome;
    } catch (const DirtyCSVError& error) {
        return error.errorCase();
    }
}

// The text placed `start` bytes into a buffer of its own, as a decoded file
// with a byte-order mark is.
csv::DecodedText ownedText(std::string_view text, std::size_t start) {
    MappedArray<char> bytes(start + text.size());
    bytes.append(std::string(start, '\xEF').data(), start);
    bytes.append(text.data(), text.size());
    return {"UTF-8", std::move(bytes), start};
}

void expectSameTables(const std::string& text, const csv::RowLayout& layout, const std::string& what) {
    const std::stop_token never;
    const Result reference = resultOf([&] { return csv::tokenizeTableCopying(text, layout, never); });
    for (const std::size_t start : {std::size_t{0}, std::size_t{3}}) {
        const Result inPlace =
            resultOf([&] { return csv::tokenizeTable(ownedText(text, start), layout, never); });
        ASSERT_TRUE(inPlace == reference) << what << ", delimiter " << static_cast<int>(layout.delimiter[0])
                                          << ", header " << layout.headerIndex << ", start " << start;
    }
}

// The layouts a parse asks for: each delimiter, a header at the top or below a
// preamble, all rows or a limit.
std::vector<csv::RowLayout> layouts() {
    std::vector<csv::RowLayout> out;
    for (const std::string_view delimiter : {",", ";", "\t"}) {
        for (const std::size_t headerIndex : {std::size_t{0}, std::size_t{2}}) {
            csv::RowLayout all;
            all.delimiter = delimiter;
            all.headerIndex = headerIndex;
            all.expectedRows = 4;
            out.push_back(all);
            csv::RowLayout limited = all;
            limited.dataRowEnd = headerIndex + 3;
            limited.logicalRowLimit = headerIndex + 8;
            out.push_back(limited);
        }
    }
    return out;
}

TEST(InPlaceTokenizingTest, AgreesWithTheCopyingTokeniserOnTheFuzzCorpus) {
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(TALLYFOLD_FUZZ_CORPUS_DIR "/parse_csv")) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        for (const csv::RowLayout& layout : layouts()) {
            expectSameTables(text, layout, entry.path().filename().string());
        }
        ++files;
    }
    EXPECT_GT(files, 0u);
}

// Texts dense in quotes, delimiters, line ends and blanks, long enough for
// rows to cross the scanner's 64-byte blocks and for quoted cells to shorten
// the rows after them.
TEST(InPlaceTokenizingTest, AgreesWithTheCopyingTokeniserOnRandomTexts) {
    std::mt19937_64 random(5);
    const std::string_view pieces[] = {"a", "bc", "12.50", " ",  "\"",   "\"\"",     ",",
                                       ";", "\t", "\r",    "\n", "\r\n", "\xC3\xA9", "long cell text"};
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        const auto count = random() % 120;
        for (std::size_t i = 0; i < count; ++i) {
            text += pieces[random() % std::size(pieces)];
        }
        for (const csv::RowLayout& layout : layouts()) {
            expectSameTables(text, layout, "round " + std::to_string(round));
        }
    }
}

// Rows are stored more compactly while every row is shorter than 64 KiB; a
// longer row, plain or quoted, among short ones changes how all are held.
TEST(InPlaceTokenizingTest, AgreesWithTheCopyingTokeniserAcrossRowsLongerThan64KiB) {
    const std::string longCell(70'000, 'x');
    for (const std::string& longRow : {"3," + longCell + ",z", "3,\"" + longCell + "\"\"\",z", longCell}) {
        const std::string text = "a,b,c\n1,\"q\",2\n" + longRow + "\n4,5,6\n";
        for (const csv::RowLayout& layout : layouts()) {
            expectSameTables(text, layout, "a row of " + std::to_string(longRow.size()) + " bytes");
        }
    }
}

TEST(InPlaceTokenizingTest, QuotedCellsShortenOnlyTheirOwnRow) {
    const std::string text = "id,memo,amount\n"
                             "1,\"Rent, March\",\"1,200.00\"\n"
                             "2,\"He said \"\"hi\"\"\",5\n"
                             "3,plain,7\n";
    csv::RowLayout layout;
    layout.delimiter = ",";
    const csv::TableCells cells = csv::tokenizeTable(ownedText(text, 0), layout, std::stop_token());
    const Cells expected{{"1", "Rent, March", "1,200.00"}, {"2", "He said \"hi\"", "5"}, {"3", "plain", "7"}};
    Cells rows;
    for (const CSVRows::Row row : cells.rows) {
        rows.emplace_back(row.begin(), row.end());
    }
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(cells.headerCells, (std::vector<std::string>{"id", "memo", "amount"}));
}

} // namespace
} // namespace tallyfold
