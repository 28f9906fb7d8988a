// The CSV report on results full of hostile texts: a strict RFC 4180 reader
// must get every field back as written, and no text from the input files may
// start a cell that a spreadsheet program would run as a formula.

#include "Engines/Export/XLSXExporter.h"
#include "FuzzCheck.h"
#include "FuzzedRecords.h"
#include "StrictCSV.h"

#include <string_view>

namespace {

using namespace tallyfold;
using tallyfold::fuzzing::require;

// The report must open with these three bytes. They are cut off before the strict reader sees the
// text.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// The fourteen field names, compared whole against the first record.
const std::vector<std::string> kHeader = {
    "Category",      "Status",         "Ratio",         "Date",         "Source A Rows",
    "Source B Rows", "Source A Gross", "Source A Fees", "Source A Net", "Source B Amount",
    "Variance",      "Confidence",     "Reasons",       "Description"};
constexpr std::size_t kDate = 3;
constexpr std::size_t kReasons = 12;
constexpr std::size_t kDescription = 13;

// Empty text never counts as a formula start. Tab and CR count along with the four sign
// characters.
bool startsLikeAFormula(std::string_view text) {
    return !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
}

// A text from the input files as the report must write it.
std::string defused(std::string_view text) {
    // For example, "=SUM(A1)" becomes "'=SUM(A1)". A leading quote is not itself a formula start,
    // so the output never needs defusing again.
    return (startsLikeAFormula(text) ? "'" : "") + std::string(text);
}

// The separator goes between parts only. For example, {"a", "b"} gives "a | b", and an empty list
// gives "".
std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        out.append(i > 0 ? separator : "").append(parts[i]);
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::FuzzInput input(data, size);
    const ReconciliationResult result = fuzzing::fuzzedResult(input);
    const std::string report = XLSXExporter().generateCSVData(result);

    // substr gives a shorter view on a report under three bytes, so a short report fails here
    // instead of being read past its end.
    require(std::string_view(report).substr(0, 3) == kByteOrderMark,
            "the report starts with the byte-order mark");
    const auto records = fuzzing::readStrictCSV(std::string_view(report).substr(3));
    require(records.has_value(), "the report reads by RFC 4180");
    // Groups and unmatched rows each give exactly one line. Nothing else may follow the header.
    require(records->size() ==
                1 + result.matches.size() + result.unmatchedA.size() + result.unmatchedB.size(),
            "one line per group and per unmatched record after the header");
    require(records->front() == kHeader, "the header line");
    for (std::size_t i = 1; i < records->size(); ++i) {
        const std::vector<std::string>& record = (*records)[i];
        require(record.size() == kHeader.size(), "fourteen fields on every line");
        // Checks the values as read back, so a missing quote prefix fails here even if the
        // writer's own check had passed it.
        require(!startsLikeAFormula(record[kDate]) && !startsLikeAFormula(record[kDescription]),
                "no date or description starts like a formula");
    }

    std::size_t line = 1;
    for (const MatchGroup& group : result.matches) {
        const std::vector<std::string>& record = (*records)[line++];
        require(record[0] == rawValue(group.kind) && record[1] == rawValue(group.status) &&
                    record[2] == group.ratioBadge(),
                "a group's category, status and ratio");
        // Dates and descriptions must carry the same quote prefix that defused adds. Reasons are
        // compared raw, because only date and description are defused.
        require(record[kDate] == defused(group.primaryDateString()) &&
                    record[kReasons] == joined(group.reasons, " | ") &&
                    record[kDescription] == defused(group.summaryDescription()),
                "a group's texts read back as written");
    }
    // A first, then B, using the same running line index.
    for (const auto* unmatched : {&result.unmatchedA, &result.unmatchedB}) {
        for (const TransactionRecord& row : *unmatched) {
            const std::vector<std::string>& record = (*records)[line++];
            require(record[kDate] == defused(row.dateString) &&
                        record[kDescription] == defused(row.description),
                    "an unmatched record's texts read back as written");
        }
    }
    return 0;
}
