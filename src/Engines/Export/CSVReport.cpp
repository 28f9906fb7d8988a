/*
 * Builds the reconciliation CSV report as one string: a byte-order mark and header line, then one
 * line per match group, then one per unmatched Source A record and one per unmatched Source B
 * record. Group lines are produced through appendInSlices on the pool, while unmatched lines are
 * written on the calling thread afterwards, so the order is always groups, A, then B. Every line
 * goes through a LineWriter, which puts commas between fields, quotes a field only when its text
 * needs it, doubles quotes inside, and puts a single quote before input text that would start a
 * formula.
 */
#include "Engines/Export/CSVReport.h"

#include "Engines/Export/LargeBuffer.h"
#include "Engines/Export/NumberText.h"
#include "Engines/Export/ReportText.h"
#include "Engines/Export/SlicedText.h"
#include "Models/CentsFormatter.h"
#include "Models/SaturatingMath.h"

#include <cmath>
#include <limits>

namespace tallyfold::export_detail {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Fourteen columns, in the same order that appendGroupLine and appendUnmatchedLine write their
// fields; adding a column means changing all three together.
constexpr std::string_view kHeader = "Category,Status,Ratio,Date,Source A Rows,Source B Rows,Source A Gross,"
                                     "Source A Fees,Source A Net,Source B Amount,Variance,Confidence,Reasons,"
                                     "Description";
// A generous guess of one line's length, so the report buffer is rarely regrown.
constexpr std::size_t kBytesPerLine = 200;

// A field holding a comma, a quote or a line break must be quoted, or it would split into more
// fields or more lines: "a,b" is written as "\"a,b\"".
bool needsQuotes(std::string_view text) {
    for (char c : text) {
        if (c == ',' || c == '"' || c == '\n' || c == '\r') {
            return true;
        }
    }
    return false;
}

// Spreadsheet programs run a cell that starts with one of these as a formula.
bool looksLikeFormula(std::string_view text) {
    if (text.empty()) {
        return false;
    }
    // Only the first character counts: "a=b" is written unchanged, while "-5" is treated as
    // formula text and gets the guarding quote.
    switch (text.front()) {
    case '=':
    case '+':
    case '-':
    case '@':
    case '\t':
    case '\r':
        return true;
    default:
        return false;
    }
}

// Confidence × 100 to the nearest whole number, halves away from zero. A value
// that is not a number counts as 0; one beyond the integer range is held at its end.
int64_t wholePercent(double confidence) {
    // Rounding happens before the range checks. For example, 0.875 becomes 87.5 and rounds to 88,
    // and -0.125 becomes -12.5 and rounds to -13.
    const double scaled = std::round(confidence * 100);
    // 2^63 is exactly representable as a double but int64 max is not, so the checks compare
    // against 2^63 itself; infinities fall into these checks too.
    constexpr double kTwoTo63 = 9223372036854775808.0;
    // Every comparison with NaN is false, so without this test NaN would pass both range checks
    // and reach the cast.
    if (std::isnan(scaled)) {
        return 0;
    }
    if (scaled >= kTwoTo63) {
        return std::numeric_limits<int64_t>::max();
    }
    if (scaled < -kTwoTo63) {
        return std::numeric_limits<int64_t>::min();
    }
    return static_cast<int64_t>(scaled);
}

// Writes one line's fields, separated by commas; end() writes the line end.
class LineWriter {
  public:
    // first_ is never reset, so one writer covers one line; a second line through the same writer
    // would begin with a comma.
    explicit LineWriter(std::string& out) : out_(out) {}
    LineWriter(const LineWriter&) = delete;
    LineWriter& operator=(const LineWriter&) = delete;

    // Text the program makes itself gets no formula guard, only quoting when needed.
    LineWriter& text(std::string_view value) { return field(value, false); }
    void end() { out_.append("\r\n"); }

    // Date and description texts come from the input files: one that a
    // spreadsheet program would run as a formula gets a single quote in front.
    LineWriter& userText(std::string_view value) { return field(value, looksLikeFormula(value)); }

    // The cents text is appended without any quoting or formula check.
    LineWriter& money(int64_t cents) {
        separate();
        CentsFormatter::appendDecimal(out_, cents);
        return *this;
    }

    // The parts joined with `separator`, quoted as one field.
    LineWriter& joined(const std::vector<std::string>& parts, std::string_view separator) {
        separate();
        // The separator only matters when at least two parts are joined. With " | ", parts
        // {"a","b"} stay unquoted, but a part "x,y" quotes the whole field; no parts gives an
        // empty field.
        bool quoted = parts.size() > 1 && needsQuotes(separator);
        for (const std::string& part : parts) {
            quoted = quoted || needsQuotes(part);
        }
        appendQuoteIf(quoted);
        for (std::size_t i = 0; i < parts.size(); ++i) {
            if (i > 0) {
                appendContent(separator, quoted);
            }
            appendContent(parts[i], quoted);
        }
        appendQuoteIf(quoted);
        return *this;
    }

    LineWriter& rowList(const std::vector<TransactionRecord>& rows) {
        separate();
        appendRowList(out_, rows, "; ");
        return *this;
    }

    // For example, rowIndex 12 is written as "#12".
    LineWriter& rowNumber(int64_t rowIndex) {
        separate();
        out_.push_back('#');
        appendInteger(out_, rowIndex);
        return *this;
    }

    // For example, 88 is written as "88%".
    LineWriter& percent(int64_t whole) {
        separate();
        appendInteger(out_, whole);
        out_.push_back('%');
        return *this;
    }

  private:
    // Every field method calls this first, so the first field has no comma in front and each later
    // field does.
    void separate() {
        if (!first_) {
            out_.push_back(',');
        }
        first_ = false;
    }

    // The guard goes inside the quotes: "=a,b" is written as "\"'=a,b\"".
    LineWriter& field(std::string_view value, bool guardFormula) {
        separate();
        const bool quoted = needsQuotes(value);
        appendQuoteIf(quoted);
        if (guardFormula) {
            out_.push_back('\'');
        }
        appendContent(value, quoted);
        appendQuoteIf(quoted);
        return *this;
    }

    void appendQuoteIf(bool quoted) {
        if (quoted) {
            out_.push_back('"');
        }
    }

    // Inside quotes each '"' is doubled, so say "x" becomes "say ""x""".
    void appendContent(std::string_view value, bool quoted) {
        if (!quoted) {
            out_.append(value);
            return;
        }
        for (char c : value) {
            if (c == '"') {
                out_.push_back('"');
            }
            out_.push_back(c);
        }
    }

    std::string& out_;
    bool first_ = true;
};

void appendGroupLine(std::string& out, const MatchGroup& group) {
    LineWriter(out)
        .text(rawValue(group.kind))
        .text(rawValue(group.status))
        .text(group.ratioBadge())
        .userText(group.primaryDateString())
        .rowList(group.sourceARows)
        .rowList(group.sourceBRows)
        .money(group.totalAGrossCents)
        .money(group.totalFeesCents)
        .money(group.totalANetCents)
        .money(group.totalBCents)
        .money(group.varianceCents)
        .percent(wholePercent(group.confidence))
        .joined(group.reasons, " | ")
        .userText(group.summaryDescription())
        .end();
}

// A record fills only its own side's columns and zeros the other side's. For Source A, the
// variance is the net amount; for Source B, it is the amount negated.
void appendUnmatchedLine(std::string& out, const TransactionRecord& record, SourceSide side) {
    const bool isA = side == SourceSide::sourceA;
    LineWriter line(out);
    line.text(isA ? "Unmatched A" : "Unmatched B").text("Exception").text(isA ? "1:0" : "0:1");
    line.userText(record.dateString);
    if (isA) {
        // The empty field keeps the other side's row column in place, so the columns still line up
        // with the header.
        line.rowNumber(record.rowIndex).text("");
    } else {
        line.text("").rowNumber(record.rowIndex);
    }
    // For example, a Source B record of 1250 cents writes 0, 0, 0 for the A money, 1250 as the B
    // amount, and -1250 as the variance.
    line.money(isA ? record.amountCents : 0)
        .money(isA ? record.feeCents : 0)
        .money(isA ? record.netAmountCents : 0)
        .money(isA ? 0 : record.amountCents)
        // A negated most negative amount is held at the largest one.
        .money(isA ? record.netAmountCents : subSaturating(0, record.amountCents))
        .percent(0)
        .text(isA ? "No match in Source B" : "No match in Source A")
        .userText(record.description)
        .end();
}

} // namespace

std::string buildCSVReport(const ReconciliationResult& result, WorkPool& pool) {
    std::string out;
    // The "+ 1" line allows for the header.
    reserveLargeBuffer(out,
                       kByteOrderMark.size() + kHeader.size() +
                           (result.matches.size() + result.unmatchedA.size() + result.unmatchedB.size() + 1) *
                               kBytesPerLine);
    // The mark must come first in the file, ahead of the header.
    out.append(kByteOrderMark).append(kHeader).append("\r\n");
    appendInSlices(pool, out, result.matches.size(), kBytesPerLine,
                   [&](std::string& part, std::size_t i) { appendGroupLine(part, result.matches[i]); });
    for (const TransactionRecord& record : result.unmatchedA) {
        appendUnmatchedLine(out, record, SourceSide::sourceA);
    }
    for (const TransactionRecord& record : result.unmatchedB) {
        appendUnmatchedLine(out, record, SourceSide::sourceB);
    }
    return out;
}

} // namespace tallyfold::export_detail
