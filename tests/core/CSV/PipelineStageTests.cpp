/*
 * Exercises each stage the parser chains before building a table: decoding bytes to UTF-8,
 * sampling lines, counting and choosing a delimiter, picking the header line, splitting a single
 * line, and tokenising whole text by bytes and by characters. Each stage is called directly on
 * literal inputs, so a failure points at one stage rather than at a full parse. The byte tokeniser
 * and the character tokeniser are held to the same expected rows.
 */
#include "Engines/CSV/DirtyCSVError.h"
#include "Engines/CSV/LayoutDetection.h"
#include "Engines/CSV/LineSampling.h"
#include "Engines/CSV/RFC4180Parsing.h"
#include "Engines/CSV/TextDecoding.h"
#include "Engines/CSV/ValueHints.h"

#include <gtest/gtest.h>

namespace tallyfold {
namespace {

using Lines = std::vector<std::string_view>;
using Cells = std::vector<std::vector<std::string>>;

TEST(PipelineStageTest, SampleLinesBreakOutsideQuotesOnly) {
    const struct {
        std::string_view text;
        std::size_t maxLines;
        Lines lines;
    } cases[] = {
        {"a\nb\r\nc\rd", 30, {"a", "b", "c", "d"}},
        {"a\n\nb\n", 30, {"a", "", "b"}},
        {"\"x\ny\",1\nz", 30, {"\"x\ny\",1", "z"}},
        {"a\vb\fc\xC2\x85"
         "d\xE2\x80\xA8"
         "e\xE2\x80\xA9"
         "f",
         30,
         {"a", "b", "c", "d", "e", "f"}},
        {"1\n2\n3\n4\n", 2, {"1", "2"}},
        {"\"open\nnever closed", 30, {"\"open\nnever closed"}},
        {"", 30, {}},
    };
    // CR, LF and CRLF each end one line, and a newline at the very end adds no empty line, while
    // an empty line between two others is kept as "". A line feed inside quotes stays in its line,
    // an unclosed quote keeps the rest of the text as one line, maxLines 2 stops after two of four
    // lines, and empty text gives no lines.
    for (const auto& c : cases) {
        EXPECT_EQ(csv::extractSampleLines(c.text, c.maxLines), c.lines) << c.text;
    }
}

TEST(PipelineStageTest, DelimitersAreCountedOutsideQuotes) {
    // The comma inside the quoted cell is not counted, leaving 2 of the 3 commas.
    EXPECT_EQ(csv::countUnquotedOccurrences(",", "a,\"b,c\",d"), 2u);
    EXPECT_EQ(csv::countUnquotedOccurrences(";", "a,b"), 0u);
    // A multi-byte delimiter is counted once per whole occurrence, not once per byte.
    EXPECT_EQ(csv::countUnquotedOccurrences("\xE2\x80\xA2", "a\xE2\x80\xA2"
                                                            "b\xE2\x80\xA2"),
              2u);
}

TEST(PipelineStageTest, DelimiterDetectionScoresTheModeOfEachCandidate) {
    const struct {
        Lines lines;
        const char* delimiter;
    } cases[] = {
        {{"a;b;c", "1;2;3", "4;5;6"}, ";"},
        {{"a\tb", "1\t2"}, "\t"},
        {{"a|b|c", "1|2|3"}, "|"},
        {{"no delimiter here"}, ","},
        {{}, ","},
        // Two semicolons on every line beat one comma on a few.
        {{"Name;Amount;Memo", "Acme, Inc;1;x", "B;2;y", "C;3;z"}, ";"},
        // The pipe in one statement line scores far below the commas.
        {{"Account | Period", "", "Date,Amount,Memo", "1,2,3", "4,5,6"}, ","},
    };
    // When no candidate appears on any line, and when there are no lines at all, the comma is the
    // default.
    for (const auto& c : cases) {
        EXPECT_EQ(csv::detectDelimiter(c.lines), c.delimiter);
    }
}

TEST(PipelineStageTest, HeaderLineDetection) {
    const struct {
        Lines lines;
        std::size_t index;
    } cases[] = {
        {{"Statement", "", "Date,Amount,Memo", "1,2,x"}, 2},
        // Numbers only: the first line whose numeric fields are below half.
        {{"1,2,3", "4,5,6", "a,b,c"}, 2},
        {{"1,2", "3,4"}, 0},
        {{}, 0},
        // Lines far from the expected width are passed over.
        {{"x,y,z,w", "1", "Date,Amount", "1,2", "3,4"}, 2},
        // So is a line whose next non-blank line is far from it.
        {{"Date,Amount,Memo", "x", "", "Date,Amount,Memo", "1,2,3"}, 3},
        // The expected count is the larger of two equally frequent ones.
        {{"Memo,Note", "Date,Amount,Fee,Net", "1,2,3,4", "x,y"}, 1},
    };
    // In the first case "Statement" and the blank line are passed over and index 2 is the first
    // line as wide as the lines below it. With every line numeric, as in "1,2" and "3,4", the
    // expected index falls back to 0, the same as for no lines.
    for (const auto& c : cases) {
        EXPECT_EQ(csv::detectHeaderLineIndex(c.lines, ","), c.index);
    }
}

TEST(PipelineStageTest, SingleLinesSplitWithQuotesDropped) {
    // The quotes are removed and the comma between them kept, the spaces around " d " stay, and
    // the trailing comma yields a final empty cell; an empty line still gives one empty cell, not
    // none.
    EXPECT_EQ(csv::splitSingleLine("a,\"b,c\", d ,", ","), (std::vector<std::string>{"a", "b,c", " d ", ""}));
    EXPECT_EQ(csv::splitSingleLine("", ","), (std::vector<std::string>{""}));
}

TEST(PipelineStageTest, TokenisingByBytesAndByCharactersAgree) {
    const struct {
        std::string_view text;
        Cells rows;
    } cases[] = {
        {"a,b\n\nc", {{"a", "b"}, {""}, {"c"}}},
        {"\"a\"\"b\",c\r\nd,", {{"a\"b", "c"}, {"d", ""}}},
        {"x\"y,\"z\"w\n", {{"x\"y", "zw"}}},
        {"\"\"", {}},
        {"\"\",", {{"", ""}}},
        {"Caf\xC3\xA9,\xE2\x80\x94\n", {{"Caf\xC3\xA9", "\xE2\x80\x94"}}},
    };
    for (const auto& c : cases) {
        // Both tokenisers must give the same rows: a blank line becomes a row of one empty cell, a
        // doubled quote inside quotes becomes one quote, a quote in the middle of an unquoted cell
        // stays as text, and quotes that open after other text are dropped, so x"y stays while
        // "z"w gives zw. A lone "" yields no rows at all, while "", yields two empty cells.
        EXPECT_EQ(csv::parseRFC4180(c.text, ",", std::nullopt), c.rows) << c.text;
        EXPECT_EQ(csv::parseRFC4180Unicode(c.text, ",", std::nullopt), c.rows) << c.text;
    }
    // A row limit of 2 keeps the first two of three rows in both tokenisers.
    EXPECT_EQ(csv::parseRFC4180("1\n2\n3\n", ",", 2), (Cells{{"1"}, {"2"}}));
    EXPECT_EQ(csv::parseRFC4180Unicode("1\n2\n3\n", ",", 2), (Cells{{"1"}, {"2"}}));
}

TEST(PipelineStageTest, CharacterTokenisingTakesAnyDelimiterAndLineEnd) {
    // The byte tokeniser accepts a three-byte delimiter and also ends a row at a three-byte
    // sequence that breaks lines in the sampling test, giving two rows.
    EXPECT_EQ(csv::parseRFC4180("a\xE2\x80\xA2"
                                "b\xE2\x80\xA8"
                                "c",
                                "\xE2\x80\xA2", std::nullopt),
              (Cells{{"a", "b"}, {"c"}}));
    // A combining mark makes the comma part of another character.
    EXPECT_EQ(csv::parseRFC4180Unicode("a,\xCC\x81"
                                       "b;c",
                                       ";", std::nullopt),
              (Cells{{"a,\xCC\x81"
                      "b",
                      "c"}}));
}

TEST(PipelineStageTest, DecodingPicksTheFirstEncodingThatFits) {
    const struct {
        std::string_view bytes;
        const char* encoding;
        std::string_view text;
    } cases[] = {
        {"a,b", "UTF-8", "a,b"},
        {"\xEF\xBB\xBF"
         "a\xC3\xA9",
         "UTF-8 (BOM)", "a\xC3\xA9"},
        {std::string_view("\xFF\xFE"
                          "a\0\xAC\x20",
                          6),
         "UTF-16 LE", "a\xE2\x82\xAC"},
        {std::string_view("\xFE\xFF\0a\xD8\x3D\xDE\x00", 8), "UTF-16 BE", "a\xF0\x9F\x98\x80"},
        {"caf\xE9 \x80", "Windows-1252", "caf\xC3\xA9 \xE2\x82\xAC"},
        {"x\x81y", "ISO-8859-1", "x\xC2\x81y"},
        // A mark whose decoding fails stays in the text.
        {"\xEF\xBB\xBF\xFF", "Windows-1252", "\xC3\xAF\xC2\xBB\xC2\xBF\xC3\xBF"},
        {"\xFF\xFE"
         "abc",
         "Windows-1252",
         "\xC3\xBF\xC3\xBE"
         "abc"},
        {std::string_view("\xFF\xFE\x00\xDC", 4), "Windows-1252",
         std::string_view("\xC3\xBF\xC3\xBE\0\xC3\x9C", 7)},
    };
    // Plain ASCII is UTF-8; a leading mark is dropped from the text and named in the encoding;
    // UTF-16 with either mark is converted to UTF-8; bytes that are not UTF-8 fall to
    // Windows-1252, and the byte 0x81 sends the text to ISO-8859-1. When a mark is present but the
    // body does not decode under it, the mark's bytes are decoded as Windows-1252 along with the
    // rest.
    for (const auto& c : cases) {
        const csv::DecodedText decoded = csv::decodeText(c.bytes);
        EXPECT_EQ(decoded.encodingName, c.encoding) << c.encoding;
        // text() is compared, so the returned text excludes any mark that was taken.
        EXPECT_EQ(decoded.text(), c.text) << c.encoding;
    }
}

TEST(PipelineStageTest, Utf8IsStrict) {
    // Overlong forms, surrogates, code points past U+10FFFF and cut sequences
    // are not UTF-8: the bytes are read as Windows-1252 (or Latin-1) instead.
    for (const std::string_view bytes : {"\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80",
                                         "\xF5\x80", "ok\xE2\x82", "\xF0\x9F\x98"}) {
        EXPECT_NE(csv::decodeText(bytes).encodingName, "UTF-8") << bytes;
    }
    // Each of these sits just inside a limit that the first loop crosses, so the strict check
    // still accepts valid boundary sequences.
    for (const std::string_view bytes : {"\xC2\x80", "\xED\x9F\xBF", "\xEE\x80\x80", "\xF4\x8F\xBF\xBF"}) {
        EXPECT_EQ(csv::decodeText(bytes).encodingName, "UTF-8") << bytes;
    }
}

} // namespace
} // namespace tallyfold
