#pragma once

#include "Engines/Export/CellValue.h"
#include "Engines/Export/StylesPart.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// SpreadsheetML worksheet text: inline-string and number cells, rows, and the
// worksheet part around them. Every operation has an append form that writes
// into one growing buffer (the sheets are built that way) and a returning form.
namespace tallyfold::export_detail {

// Bijective base 26: 1 is A, 26 Z, 27 AA, 703 AAA; 0 and below give "".
std::string columnLetters(int64_t column);
void appendColumnLetters(std::string& out, int64_t column);

// Escapes the five XML special characters and drops what XML 1.0 forbids:
// control characters other than tab, line feed and carriage return, and the
// non-characters U+FFFE and U+FFFF. Invalid UTF-8 becomes U+FFFD, so a
// workbook never carries bytes a spreadsheet program would reject.
std::string xmlEscape(std::string_view text);
void appendXmlEscaped(std::string& out, std::string_view text);

// The longest text a spreadsheet program accepts in a cell, counted as it
// counts: in UTF-16 code units, so a character outside the Basic Multilingual
// Plane counts twice. A cell's text is cut to it at a character boundary; the
// CSV report keeps the whole text.
inline constexpr std::size_t kMaxCellTextUnits = 32'767;

// One <c> element; column and row are 1-based. A text longer than
// kMaxCellTextUnits is cut to it.
std::string cellXML(int64_t column, int64_t row, const CellValue& value, CellFormat style);
void appendCell(std::string& out, int64_t column, int64_t row, const CellValue& value, CellFormat style);

// One <row> of text cells from column A on, all in one format.
std::string buildStringRow(int64_t row, std::span<const std::string_view> values, CellFormat style);
void appendStringRow(std::string& out, int64_t row, std::span<const std::string_view> values,
                     CellFormat style);

// The worksheet part: declaration, sheet views (optionally with the header
// row frozen), column widths from column A, and the rows.
std::string wrapWorksheet(std::span<const double> columnWidths, std::string_view rowsXML, bool freezeHeader);
void appendWorksheetStart(std::string& out, std::span<const double> columnWidths, bool freezeHeader);
void appendWorksheetEnd(std::string& out);

// Writes one row's cells left to right: opens the <row> on construction;
// end() closes it. (Closing in a destructor could throw out of it when memory
// runs out.)
class RowWriter {
  public:
    RowWriter(std::string& out, int64_t row);
    RowWriter(const RowWriter&) = delete;
    RowWriter& operator=(const RowWriter&) = delete;

    RowWriter& cell(const CellValue& value, CellFormat style);
    RowWriter& text(std::string_view value, CellFormat style = CellFormat::general) {
        return cell(CellValue::string(value), style);
    }
    RowWriter& money(int64_t cents, CellFormat style = CellFormat::money) {
        return cell(CellValue::currencyCents(cents), style);
    }
    void end() { out_.append("</row>"); }

  private:
    std::string& out_;
    int64_t row_;
    int64_t column_ = 0;
};

} // namespace tallyfold::export_detail
