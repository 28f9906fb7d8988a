/*
 * Pins the exact markup of the worksheet helpers and package parts: column letters, XML escaping,
 * single cells, row and worksheet wrappers, and the workbook, relationship and content-type parts.
 * Most cases compare whole strings, so a change to attribute order, number format or whitespace
 * shows. Cell text is checked against the cell length limit in UTF-16 units. This runs after the
 * escaping rules that drop characters XML cannot carry and replace broken UTF-8.
 */
#include "Engines/Export/PackageParts.h"
#include "Engines/Export/WorksheetMarkup.h"

#include <array>
#include <cmath>
#include <gmock/gmock.h>
#include <limits>

namespace tallyfold::export_detail {
namespace {

using ::testing::HasSubstr;

TEST(ColumnLettersTest, CountsInBijectiveBase26) {
    const struct {
        int64_t column;
        const char* letters;
    } cases[] = {{1, "A"},   {9, "I"},    {14, "N"},    {26, "Z"},      {27, "AA"}, {28, "AB"},
                 {52, "AZ"}, {702, "ZZ"}, {703, "AAA"}, {16384, "XFD"}, {0, ""},    {-3, ""}};
    // Bijective base 26 has no zero digit: 703 - 1 = 702 gives A with 27 left, 27 - 1 = 26 gives A
    // with 1 left, 1 - 1 = 0 gives A, so AAA; zero and negative columns give an empty string.
    for (const auto& c : cases) {
        EXPECT_EQ(columnLetters(c.column), c.letters) << c.column;
    }
}

TEST(XmlEscapeTest, EscapesMarkupAndDropsWhatXmlForbids) {
    const struct {
        std::string_view text;
        const char* escaped;
    } cases[] = {
        {"Unmatched A & B", "Unmatched A &amp; B"},
        {"<a href=\"x\">it's</a>", "&lt;a href=&quot;x&quot;&gt;it&apos;s&lt;/a&gt;"},
        {std::string_view("form\ffeed and nul\0!", 19), "formfeed and nul!"},
        {"\x01\x1F\x7F", "\x7F"},
        {"tab\tline\ncr\r", "tab\tline\ncr\r"},
        {"caf\u00E9 \u2014 \U0001F600", "caf\u00E9 \u2014 \U0001F600"},
        {"non\uFFFEchar\uFFFF", "nonchar"},
        {"keeps \uFFFD and \uFFFC", "keeps \uFFFD and \uFFFC"},
        {"broken \xC3 and \xED\xA0\x80 surrogate", "broken \uFFFD and \uFFFD\uFFFD\uFFFD surrogate"},
        {"", ""},
    };
    // Control characters other than tab, line feed and carriage return are dropped while DEL is
    // kept, U+FFFE and U+FFFF are dropped, and each byte of a truncated sequence or an encoded
    // surrogate becomes U+FFFD, hence three for the three-byte surrogate.
    for (const auto& c : cases) {
        EXPECT_EQ(xmlEscape(c.text), c.escaped) << c.text;
    }
}

TEST(CellXmlTest, WritesTextInlineAndEveryNumberKindWithoutType) {
    const struct {
        int64_t column;
        int64_t row;
        CellValue value;
        CellFormat style;
        const char* xml;
    } cases[] = {
        {3, 13, CellValue::string("Balanced"), CellFormat::totalText,
         R"(<c r="C13" s="4" t="inlineStr"><is><t>Balanced</t></is></c>)"},
        {1, 2, CellValue::string("A & B"), CellFormat::general,
         R"(<c r="A2" s="0" t="inlineStr"><is><t>A &amp; B</t></is></c>)"},
        {11, 7, CellValue::currencyCents(-123456), CellFormat::money,
         R"(<c r="K7" s="2"><v>-1234.56</v></c>)"},
        {1, 1, CellValue::currencyCents(-5), CellFormat::money, R"(<c r="A1" s="2"><v>-0.05</v></c>)"},
        {2, 5, CellValue::percent(0.5), CellFormat::percent, R"(<c r="B5" s="3"><v>0.5000</v></c>)"},
        {2, 5, CellValue::percent(0.85714), CellFormat::percent, R"(<c r="B5" s="3"><v>0.8571</v></c>)"},
        {3, 9, CellValue::integer(-42), CellFormat::count, R"(<c r="C9" s="6"><v>-42</v></c>)"},
        {2, 14, CellValue::number(3), CellFormat::general, R"(<c r="B14" s="0"><v>3.0</v></c>)"},
        {2, 14, CellValue::number(12.25), CellFormat::general, R"(<c r="B14" s="0"><v>12.25</v></c>)"},
    };
    // Text cells are inline strings with t=inlineStr and number cells carry no t attribute; cents
    // get two decimals and a sign, so -5 becomes -0.05, percents take four decimals, and plain
    // numbers keep at least one, so 3 gives 3.0.
    for (const auto& c : cases) {
        EXPECT_EQ(cellXML(c.column, c.row, c.value, c.style), c.xml);
    }
}

// Joins count copies of text, to build cell texts around the length limit.
std::string repeat(std::string_view text, std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i) {
        out.append(text);
    }
    return out;
}

// Spreadsheet programs refuse a workbook with a longer cell text; they count
// UTF-16 code units, so a character beyond U+FFFF takes two.
TEST(CellXmlTest, TextsAreCutToTheLongestACellHoldsNeverInsideACharacter) {
    // The limit is 32,767 UTF-16 code units.
    ASSERT_EQ(kMaxCellTextUnits, 32'767u);
    const std::string emoji = "\U0001F600";
    // Each emoji takes two units: 16,383 of them fill 32,766, and one more would need 32,768, so
    // it is left out, while a leading a makes the 16,383 pairs end exactly at 32,767. The limit
    // counts characters before escaping, so 32,767 ampersands keep all their &amp; forms.
    const struct {
        const char* what;
        std::string text;
        std::string kept;
    } cases[] = {
        {"exactly the limit", repeat("a", 32'767), repeat("a", 32'767)},
        {"ASCII past the limit", repeat("a", 40'000), repeat("a", 32'767)},
        {"two-byte characters", repeat("\u00E9", 40'000), repeat("\u00E9", 32'767)},
        {"a pair that would pass the limit is left out", repeat(emoji, 20'000), repeat(emoji, 16'383)},
        {"a pair that ends at the limit is kept", "a" + repeat(emoji, 20'000), "a" + repeat(emoji, 16'383)},
        {"markup counts as the characters it stands for", repeat("&", 40'000), repeat("&amp;", 32'767)},
        {"dropped characters take no room", repeat("\x01", 10) + repeat("a", 32'767) + "b",
         repeat("a", 32'767)},
        {"broken UTF-8 counts as its replacement", repeat("\xC3", 40'000), repeat("\uFFFD", 32'767)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cut always falls on a character boundary, never inside a multibyte sequence or a
        // surrogate pair.
        EXPECT_EQ(cellXML(1, 2, CellValue::string(c.text), CellFormat::general),
                  R"(<c r="A2" s="0" t="inlineStr"><is><t>)" + c.kept + "</t></is></c>");
    }
    // Only cells are cut: escaping on its own keeps everything.
    EXPECT_EQ(xmlEscape(repeat("a", 40'000)).size(), 40'000u);
}

// "%.4f" rounds the exact binary value: 0.12345 is stored a little above, so
// it goes up; 2.00005 a little below, so it goes down.
TEST(CellXmlTest, PercentsRoundLikePrintfAndNumbersAreShortestAndNeverExponents) {
    // -0.00004 keeps its minus sign after rounding to -0.0000; plain numbers use the shortest
    // digits that read back the same value, written out in full, so 1e22 and 1.5e-7 have no
    // exponent; NaN and infinity fall back to zero in the cell's format.
    const struct {
        CellValue value;
        const char* text;
    } cases[] = {
        {CellValue::percent(0.12345), "0.1235"},
        {CellValue::percent(2.00005), "2.0000"},
        {CellValue::percent(0.00015), "0.0001"},
        {CellValue::percent(-0.00004), "-0.0000"},
        {CellValue::percent(0), "0.0000"},
        {CellValue::percent(12.5), "12.5000"},
        {CellValue::number(0.1), "0.1"},
        {CellValue::number(1e22), "10000000000000000000000.0"},
        {CellValue::number(1.5e-7), "0.00000015"},
        {CellValue::number(-30), "-30.0"},
        // Not finite: "inf" or "nan" would make spreadsheet programs refuse the file.
        {CellValue::number(std::numeric_limits<double>::quiet_NaN()), "0.0"},
        {CellValue::percent(std::numeric_limits<double>::infinity()), "0.0000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cellXML(1, 1, c.value, CellFormat::general),
                  std::string("<c r=\"A1\" s=\"0\"><v>") + c.text + "</v></c>");
    }
}

TEST(RowMarkupTest, HeaderRowHasTextCellsFromColumnAInOneFormat) {
    const std::array<std::string_view, 3> headers{"Metric", "Value", "Notes"};
    // Header cells start at column A in style 1; an empty list still writes the row element.
    EXPECT_EQ(buildStringRow(1, headers, CellFormat::header),
              R"(<row r="1"><c r="A1" s="1" t="inlineStr"><is><t>Metric</t></is></c>)"
              R"(<c r="B1" s="1" t="inlineStr"><is><t>Value</t></is></c>)"
              R"(<c r="C1" s="1" t="inlineStr"><is><t>Notes</t></is></c></row>)");
    EXPECT_EQ(buildStringRow(7, {}, CellFormat::general), R"(<row r="7"></row>)");
}

TEST(WorksheetMarkupTest, WrapperHasViewsWidthsAndRowsInOrder) {
    const std::array<double, 3> widths{30, 22, 40.5};
    // Passing true freezes the pane below row 1; each width gets its own col element, printed with
    // one decimal.
    EXPECT_EQ(wrapWorksheet(widths, "<row r=\"1\"></row>", true),
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
              "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">\n"
              "<sheetViews><sheetView workbookViewId=\"0\"><pane ySplit=\"1\" topLeftCell=\"A2\" "
              "activePane=\"bottomLeft\" state=\"frozen\"/></sheetView></sheetViews>\n"
              "<cols><col min=\"1\" max=\"1\" width=\"30.0\" customWidth=\"1\"/>"
              "<col min=\"2\" max=\"2\" width=\"22.0\" customWidth=\"1\"/>"
              "<col min=\"3\" max=\"3\" width=\"40.5\" customWidth=\"1\"/></cols>\n"
              "<sheetData><row r=\"1\"></row></sheetData>\n</worksheet>");
    // Without the frozen header the sheet view is an empty element.
    EXPECT_THAT(wrapWorksheet(widths, "", false),
                HasSubstr("\n<sheetViews><sheetView workbookViewId=\"0\"/></sheetViews>\n<cols>"));
}

TEST(PackagePartsTest, WorkbookEscapesSheetNamesAndNumbersThemInOrder) {
    const std::array<std::string_view, 2> names{"Summary", "Unmatched A & B"};
    // Sheet ids and relationship ids count from 1 in list order, and names are escaped like cell
    // text.
    EXPECT_EQ(buildWorkbookXML(names),
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
              "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
              "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">\n"
              "<sheets><sheet name=\"Summary\" sheetId=\"1\" r:id=\"rId1\"/>"
              "<sheet name=\"Unmatched A &amp; B\" sheetId=\"2\" r:id=\"rId2\"/></sheets>\n</workbook>");
}

TEST(PackagePartsTest, StylesRelationshipFollowsTheSheetsAndEveryPartEndsWithoutLineFeed) {
    // With 5 sheets, rId1 to rId5 point at sheet1.xml to sheet5.xml and styles take the next id,
    // rId6.
    const std::string rels = buildWorkbookRels(5);
    EXPECT_THAT(rels, HasSubstr("<Relationship Id=\"rId5\" "
                                "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
                                "worksheet\" Target=\"worksheets/sheet5.xml\"/><Relationship Id=\"rId6\" "
                                "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
                                "styles\" Target=\"styles.xml\"/>\n</Relationships>"));
    const std::string types = buildContentTypes(2);
    // The worksheet overrides come after the styles override, one per sheet, and the last one
    // closes Types.
    EXPECT_THAT(types,
                HasSubstr("spreadsheetml.styles+xml\"/>\n<Override PartName=\"/xl/worksheets/sheet1.xml\" "));
    EXPECT_THAT(types,
                HasSubstr("/xl/worksheets/sheet2.xml\" ContentType=\"application/"
                          "vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>\n</Types>"));
    // Every part starts with the same XML declaration and a line feed, and none ends with a line
    // feed.
    for (std::string_view part :
         {std::string_view(rels), std::string_view(types), packageRelationshipsXML(), stylesPartXML()}) {
        EXPECT_TRUE(part.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"));
        EXPECT_NE(part.back(), '\n');
    }
}

} // namespace
} // namespace tallyfold::export_detail
