#include "Engines/CSV/DirtyCSVError.h"
#include "Engines/CSV/DirtyCSVParser.h"
#include "Engines/CSV/LayoutDetection.h"
#include "Engines/CSV/LineSampling.h"
#include "Engines/CSV/RFC4180Tokenizer.h"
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
constexpr std::size_t kCancellationInterval = 4096;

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

// Receives the tokenised rows in one pass: skips the preamble, keeps the
// header row's cells, and stores the non-blank data rows cut to the header's
// width.
class TableSink {
  public:
    // Cells never hold more bytes than `text`, the text being tokenised.
    TableSink(std::string_view text, std::size_t headerIndex, std::size_t dataRowEnd,
              std::size_t expectedRows, const std::stop_token& stop,
              const std::function<void(const char*)>& progress)
        : textEnd_(text.data() + text.size()), headerIndex_(headerIndex), dataRowEnd_(dataRowEnd),
          byteCapacity_(text.size()), expectedRows_(expectedRows), stop_(stop), progress_(progress) {}

    void append(const char* bytes, std::size_t count) {
        if (builder_) {
            builder_->append(bytes, count, static_cast<std::size_t>(textEnd_ - bytes));
        } else if (row_ == headerIndex_) {
            headerCell_.append(bytes, count);
        }
    }

    void endCell() {
        if (builder_) {
            builder_->endCell();
        } else if (row_ == headerIndex_) {
            headerCells_.push_back(std::move(headerCell_));
            headerCell_.clear();
        }
    }

    void endRow(std::string_view line) {
        if (builder_) {
            endDataRow();
        } else if (row_ == headerIndex_) {
            hasContent_ = !std::all_of(headerCells_.begin(), headerCells_.end(), [](const std::string& cell) {
                return unicode::trimWhitespace(cell).empty();
            });
            builder_.emplace(headerCells_.size(), byteCapacity_, expectedRows_);
        }
        ++row_;
        if (row_ % kCancellationInterval == 0) {
            throwIfCancelled(stop_);
            if (progress_) {
                progress_(line.data());
            }
        }
    }

    // Throws noHeaderFound unless the header row exists and it or a row below it holds text.
    std::pair<std::vector<std::string>, CSVRows> finish() && {
        if (!builder_ || !hasContent_) {
            throw DirtyCSVError(DirtyCSVError::Case::noHeaderFound);
        }
        return {std::move(headerCells_), std::move(*builder_).finish()};
    }

  private:
    void endDataRow() {
        if (builder_->pendingRowIsBlank()) {
            builder_->discardRow();
            return;
        }
        hasContent_ = true;
        if (row_ < dataRowEnd_) {
            builder_->commitRow();
        } else {
            builder_->discardRow();
        }
    }

    const char* textEnd_;
    std::size_t headerIndex_;
    std::size_t dataRowEnd_;
    std::size_t byteCapacity_;
    std::size_t expectedRows_;
    const std::stop_token& stop_;
    const std::function<void(const char*)>& progress_;
    std::size_t row_ = 0;
    std::string headerCell_;
    std::vector<std::string> headerCells_;
    bool hasContent_ = false;
    std::optional<CSVRows::Builder> builder_; // created once the header row has ended
};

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
    return parseBytes(data, std::move(fileName), std::move(fileURL), maxRows, stop, {});
}

ParsedCSVTable DirtyCSVParser::parseBytes(std::string_view data, std::string fileName,
                                          std::optional<std::filesystem::path> fileURL,
                                          std::optional<int64_t> maxRows, const std::stop_token& stop,
                                          const ReadProgress& progress) {
    const auto started = std::chrono::steady_clock::now();
    if (data.empty()) {
        throw DirtyCSVError(DirtyCSVError::Case::emptyFile);
    }
    const csv::DecodedText decoded = csv::decodeText(data);
    throwIfCancelled(stop);
    const std::string_view text = decoded.text();

    const std::vector<std::string_view> sampleLines = csv::extractSampleLines(text, kSampleLineCount);
    if (sampleLines.empty()) {
        throw DirtyCSVError(DirtyCSVError::Case::emptyFile);
    }
    std::string delimiter = csv::detectDelimiter(sampleLines);
    const std::vector<std::string_view> sampleRows = headerSample(text, delimiter);
    const std::size_t headerIndex = csv::detectHeaderLineIndex(sampleRows, delimiter);

    std::optional<std::size_t> logicalRowLimit;
    std::size_t dataRowEnd = std::numeric_limits<std::size_t>::max();
    if (maxRows) {
        const auto limit = static_cast<std::size_t>(std::max<int64_t>(*maxRows, 0));
        logicalRowLimit = addSaturating(addSaturating(headerIndex, limit), 5);
        dataRowEnd = addSaturating(addSaturating(headerIndex, 1), limit);
    }
    TableSink sink(text, headerIndex, dataRowEnd, expectedRowCount(text, sampleRows), stop, progress);
    rfc4180::tokenize(text, delimiter, logicalRowLimit, sink);
    throwIfCancelled(stop);
    auto [headerCells, rows] = std::move(sink).finish();

    ParsedCSVTable table;
    table.fileName = std::move(fileName);
    table.fileURL = std::move(fileURL);
    table.encodingName = decoded.encodingName;
    table.skippedPreambleRows = static_cast<int64_t>(headerIndex);
    table.headers = cleanHeaders(headerCells);
    table.rows = std::move(rows);
    table.isEuropeanDecimalHint = csv::detectEuropeanDecimalHint(table.rows, delimiter);
    table.prefersDayFirstDate = csv::detectDayFirstDateHint(table.rows, delimiter);
    table.delimiter = std::move(delimiter);
    table.parseDurationMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    return table;
}

} // namespace tallyfold
