/*
 * Writes SpreadsheetML worksheet text into a growing std::string: column letters, escaped text,
 * single cells, rows and the worksheet frame. A sheet is built in order. First comes
 * appendWorksheetStart, then the rows, then appendWorksheetEnd. Each row is opened by a RowWriter,
 * filled left to right with cells and closed by end(). These calls keep no state between them, so
 * the caller must keep that order, or the XML is malformed. Text cells are written as inline
 * strings, escaped and cut to kMaxCellTextUnits. Number cells are formatted by kind without the
 * process locale.
 */
#include "Engines/Export/WorksheetMarkup.h"

#include "Engines/Export/NumberText.h"
#include "Models/CentsFormatter.h"
#include "Models/UnicodeText.h"

namespace tallyfold::export_detail {
namespace {

// These are the bytes that can be copied as they are: bytes from 0x20 to 0x7F, minus the five
// characters appendXmlEscaped replaces with entities.
bool isPlainAscii(unsigned char c) {
    return c >= 0x20 && c < 0x80 && c != '"' && c != '&' && c != '\'' && c != '<' && c != '>';
}

bool isAllowedControl(unsigned char c) {
    return c == '\t' || c == '\n' || c == '\r';
}

void appendNumberValue(std::string& out, const CellValue& value) {
    switch (value.kind) {
    case CellValue::Kind::currencyCents:
        CentsFormatter::appendDecimal(out, value.whole);
        break;
    case CellValue::Kind::percent:
        appendFourDecimals(out, value.fraction);
        break;
    case CellValue::Kind::integer:
        appendInteger(out, value.whole);
        break;
    case CellValue::Kind::number:
        appendShortestDecimal(out, value.fraction);
        break;
    case CellValue::Kind::string:
        break;
    }
}

// The length in bytes of the longest start of `escaped` (text as
// appendXmlEscaped writes it, so well-formed UTF-8) that holds at most
// `maxUnits` UTF-16 code units. An entity counts as the one character it
// stands for, and no character is cut.
std::size_t escapedPrefixWithin(std::string_view escaped, std::size_t maxUnits) {
    std::size_t units = 0;
    std::size_t pos = 0;
    while (pos < escaped.size()) {
        const auto lead = static_cast<unsigned char>(escaped[pos]);
        std::size_t next = pos + 1;
        std::size_t width = 1;
        // An entity such as &amp; counts as one character. The text comes from appendXmlEscaped,
        // which writes '&' only as the start of an entity, so a ';' follows it.
        if (lead == '&') {
            next = escaped.find(';', pos) + 1;
        } else if (lead >= 0xF0) {
            next = pos + 4;
            width = 2;
        } else if (lead >= 0xE0) {
            next = pos + 3;
        } else if (lead >= 0xC0) {
            next = pos + 2;
        }
        // The loop stops before any character that would pass the limit, so a surrogate pair is
        // never split. With maxUnits 3 and "ab" followed by a four-byte character, the count would
        // reach 4, so the result is 2 bytes.
        if (units + width > maxUnits) {
            break;
        }
        units += width;
        pos = next;
    }
    return pos;
}

} // namespace

// Letters are filled from the back of the buffer, last letter first. Subtracting 1 before each
// step makes the base bijective: 28 gives 27 % 26, which is B, then 27 / 26 = 1 gives A, so the
// result is "AB". Any int64 column needs at most 14 letters.
void appendColumnLetters(std::string& out, int64_t column) {
    char letters[16];
    std::size_t begin = sizeof letters;
    while (column > 0) {
        letters[--begin] = static_cast<char>('A' + (column - 1) % 26);
        column = (column - 1) / 26;
    }
    out.append(letters + begin, sizeof letters - begin);
}

std::string columnLetters(int64_t column) {
    std::string out;
    appendColumnLetters(out, column);
    return out;
}

void appendXmlEscaped(std::string& out, std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        // Plain printable ASCII, the bulk of every sheet, is copied in runs.
        std::size_t run = pos;
        while (run < text.size() && isPlainAscii(static_cast<unsigned char>(text[run]))) {
            ++run;
        }
        out.append(text.substr(pos, run - pos));
        pos = run;
        if (pos == text.size()) {
            break;
        }
        const auto c = static_cast<unsigned char>(text[pos]);
        // A byte of 0x80 or more starts a multi-byte sequence, which nextCodePoint reads. A valid
        // character is copied as the bytes between start and the updated pos. U+FFFE and U+FFFF
        // are dropped, and U+FFFD is written as its three UTF-8 bytes.
        if (c >= 0x80) {
            const std::size_t start = pos;
            const char32_t scalar = unicode::nextCodePoint(text, pos);
            if (scalar == U'\uFFFD') {
                out.append("\xEF\xBF\xBD"); // also what an invalid sequence becomes
            } else if (scalar != U'\uFFFE' && scalar != U'\uFFFF') {
                out.append(text.substr(start, pos - start));
            }
            continue;
        }
        ++pos;
        switch (c) {
        case '"':
            out.append("&quot;");
            break;
        case '&':
            out.append("&amp;");
            break;
        case '\'':
            out.append("&apos;");
            break;
        case '<':
            out.append("&lt;");
            break;
        case '>':
            out.append("&gt;");
            break;
        // Any other byte below 0x20 is dropped, except tab, line feed and carriage return.
        default:
            if (isAllowedControl(c)) {
                out.push_back(static_cast<char>(c));
            }
        }
    }
}

std::string xmlEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    appendXmlEscaped(out, text);
    return out;
}

void appendCell(std::string& out, int64_t column, int64_t row, const CellValue& value, CellFormat style) {
    out.append("<c r=\"");
    appendColumnLetters(out, column);
    appendInteger(out, row);
    out.append("\" s=\"");
    appendInteger(out, static_cast<int64_t>(style));
    if (value.kind == CellValue::Kind::string) {
        out.append("\" t=\"inlineStr\"><is><t>");
        // textStart marks where the escaped text begins, so the cut counts only the text and not
        // the cell markup written before it.
        const std::size_t textStart = out.size();
        appendXmlEscaped(out, value.text);
        // A text never takes more UTF-16 code units than UTF-8 bytes, so only
        // a text this long can pass the limit.
        if (value.text.size() > kMaxCellTextUnits) {
            // The escaped text is cut back to its longest prefix within the limit, with entities
            // counting as one unit. A text of 40000 '&' characters escapes to 200000 bytes and is
            // cut to 32767 "&amp;" entities, which is 163835 bytes.
            out.resize(textStart +
                       escapedPrefixWithin(std::string_view(out).substr(textStart), kMaxCellTextUnits));
        }
        out.append("</t></is></c>");
    } else {
        out.append("\"><v>");
        appendNumberValue(out, value);
        out.append("</v></c>");
    }
}

std::string cellXML(int64_t column, int64_t row, const CellValue& value, CellFormat style) {
    std::string out;
    appendCell(out, column, row, value, style);
    return out;
}

// The row is opened at once, so the cells that follow land inside it. column_ starts at 0 and each
// cell() takes the next column, so the first cell is A.
RowWriter::RowWriter(std::string& out, int64_t row) : out_(out), row_(row) {
    out_.append("<row r=\"");
    appendInteger(out_, row_);
    out_.append("\">");
}

RowWriter& RowWriter::cell(const CellValue& value, CellFormat style) {
    appendCell(out_, ++column_, row_, value, style);
    return *this;
}

void appendStringRow(std::string& out, int64_t row, std::span<const std::string_view> values,
                     CellFormat style) {
    RowWriter writer(out, row);
    for (std::string_view value : values) {
        writer.text(value, style);
    }
    writer.end();
}

std::string buildStringRow(int64_t row, std::span<const std::string_view> values, CellFormat style) {
    std::string out;
    appendStringRow(out, row, values, style);
    return out;
}

// Each width gets its own <col> covering one column, from A on. Widths go through
// appendShortestDecimal, so 12 becomes 12.0 under any locale. The frozen pane splits below row 1
// and scrolls from A2.
void appendWorksheetStart(std::string& out, std::span<const double> columnWidths, bool freezeHeader) {
    out.append("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
               "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">\n");
    out.append(freezeHeader
                   ? "<sheetViews><sheetView workbookViewId=\"0\"><pane ySplit=\"1\" topLeftCell=\"A2\" "
                     "activePane=\"bottomLeft\" state=\"frozen\"/></sheetView></sheetViews>"
                   : "<sheetViews><sheetView workbookViewId=\"0\"/></sheetViews>");
    out.append("\n<cols>");
    int64_t column = 0;
    for (double width : columnWidths) {
        ++column;
        out.append("<col min=\"");
        appendInteger(out, column);
        out.append("\" max=\"");
        appendInteger(out, column);
        out.append("\" width=\"");
        appendShortestDecimal(out, width);
        out.append("\" customWidth=\"1\"/>");
    }
    out.append("</cols>\n<sheetData>");
}

void appendWorksheetEnd(std::string& out) {
    out.append("</sheetData>\n</worksheet>");
}

// This form is for rows already built as one text; the frame is written around them unchanged.
std::string wrapWorksheet(std::span<const double> columnWidths, std::string_view rowsXML, bool freezeHeader) {
    std::string out;
    appendWorksheetStart(out, columnWidths, freezeHeader);
    out.append(rowsXML);
    appendWorksheetEnd(out);
    return out;
}

} // namespace tallyfold::export_detail
