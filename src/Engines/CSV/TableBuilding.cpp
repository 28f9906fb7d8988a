#include "Engines/CSV/DirtyCSVError.h"
#include "Engines/CSV/DirtyCSVParser.h"
#include "Engines/CSV/LayoutDetection.h"
#include "Engines/CSV/LineSampling.h"
#include "Engines/CSV/RFC4180Tokenizer.h"
#include "Engines/CSV/TableTokenizing.h"
#include "Engines/CSV/TextDecoding.h"
#include "Engines/CSV/ValueHints.h"
#include "Models/Cancellation.h"
#include "Models/UnicodeText.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <unordered_map>

namespace tallyfold {
namespace {

constexpr std::size_t kSampleLineCount = 30;

std::size_t addSaturating(std::size_t a, std::size_t b) {
    return a > std::numeric_limits<std::size_t>::max() - b ? std::numeric_limits<std::size_t>::max() : a + b;
}

// The raw text of the first rows as the tokeniser will see them.
class RowLinesSink {
  public:
    void append(const char*, std::size_t) {}
    void endCell() {}
    void endRow(std::string_view line) { lines.push_back(line); }
    std::vector<std::string_view> lines;
};

// Header detection looks at the first rows exactly as the tokeniser splits
// them. The sample lines that choose the delimiter toggle quoting at every
// quote and also break at VT, FF, NEL and the Unicode separators, so a
// preamble line holding an inch mark (12" Pizza) or such a break would put the
// header on the wrong row. For every other file both splits are the same.
std::vector<std::string_view> headerSample(std::string_view text, std::string_view delimiter) {
    RowLinesSink sink;
    rfc4180::tokenize(text, delimiter, kSampleLineCount, sink);
    return std::move(sink.lines);
}

// The first rows predict the rest: room for the rows is reserved from their
// average length, so a large file is read without regrowing.
std::size_t expectedRowCount(std::string_view text, const std::vector<std::string_view>& sample) {
    std::size_t sampleBytes = 0;
    for (std::string_view line : sample) {
        sampleBytes += line.size() + 1;
    }
    return sample.empty() ? 0 : text.size() / std::max<std::size_t>(1, sampleBytes / sample.size()) + 1;
}

// Trimmed names; an empty one is named by its position, a repeated one numbered
// by how often the same name has been seen (compared canonically).
std::vector<std::string> cleanHeaders(const std::vector<std::string>& cells) {
    std::vector<std::string> headers;
    headers.reserve(cells.size());
    std::unordered_map<std::string, std::size_t> seen;
    for (std::size_t column = 0; column < cells.size(); ++column) {
        std::string name(unicode::trimWhitespace(cells[column]));
        if (name.empty()) {
            name = "Column " + std::to_string(column + 1);
        }
        const std::size_t count = ++seen[unicode::toNFC(name)];
        headers.push_back(count == 1 ? name : name + " (" + std::to_string(count) + ")");
    }
    return headers;
}

} // namespace

ParsedCSVTable DirtyCSVParser::parse(std::string_view data, std::string fileName,
                                     std::optional<std::filesystem::path> fileURL,
                                     std::optional<int64_t> maxRows, std::stop_token stop) const {
    const auto started = std::chrono::steady_clock::now();
    // The parse writes its cells over the text, so it works on a copy.
    MappedArray<char> bytes(data.size());
    bytes.append(data.data(), data.size());
    return parseOwnedBytes(std::move(bytes), started, std::move(fileName), std::move(fileURL), maxRows, stop);
}

ParsedCSVTable DirtyCSVParser::parseOwnedBytes(MappedArray<char> bytes,
                                               std::chrono::steady_clock::time_point started,
                                               std::string fileName,
                                               std::optional<std::filesystem::path> fileURL,
                                               std::optional<int64_t> maxRows, const std::stop_token& stop) {
    if (bytes.empty()) {
        throw DirtyCSVError(DirtyCSVError::Case::emptyFile);
    }
    csv::DecodedText decoded = csv::decodeText(std::move(bytes));
    throwIfCancelled(stop);
    const std::string_view text = decoded.text();

    const std::vector<std::string_view> sampleLines = csv::extractSampleLines(text, kSampleLineCount);
    if (sampleLines.empty()) {
        throw DirtyCSVError(DirtyCSVError::Case::emptyFile);
    }
    std::string delimiter = csv::detectDelimiter(sampleLines);
    csv::RowLayout layout;
    layout.delimiter = delimiter;
    {
        const std::vector<std::string_view> sampleRows = headerSample(text, delimiter);
        layout.headerIndex = csv::detectHeaderLineIndex(sampleRows, delimiter);
        layout.expectedRows = expectedRowCount(text, sampleRows);
    }
    if (maxRows) {
        const auto limit = static_cast<std::size_t>(std::max<int64_t>(*maxRows, 0));
        layout.logicalRowLimit = addSaturating(addSaturating(layout.headerIndex, limit), 5);
        layout.dataRowEnd = addSaturating(addSaturating(layout.headerIndex, 1), limit);
    }
    std::string encodingName = std::move(decoded.encodingName);
    // From here on the text is the rows' storage: the views into it above are not read again.
    csv::TableCells cells = csv::tokenizeTable(std::move(decoded), layout, stop);
    throwIfCancelled(stop);

    ParsedCSVTable table;
    table.fileName = std::move(fileName);
    table.fileURL = std::move(fileURL);
    table.encodingName = std::move(encodingName);
    table.skippedPreambleRows = static_cast<int64_t>(layout.headerIndex);
    table.headers = cleanHeaders(cells.headerCells);
    table.rows = std::move(cells.rows);
    table.isEuropeanDecimalHint = csv::detectEuropeanDecimalHint(table.rows, delimiter);
    table.prefersDayFirstDate = csv::detectDayFirstDateHint(table.rows, delimiter);
    table.delimiter = std::move(delimiter);
    table.parseDurationMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    return table;
}

} // namespace tallyfold
