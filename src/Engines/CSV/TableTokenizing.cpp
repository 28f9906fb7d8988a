#include "Engines/CSV/TableTokenizing.h"

#include "Engines/CSV/DirtyCSVError.h"
#include "Engines/CSV/InPlaceTokenizer.h"
#include "Engines/CSV/RFC4180Tokenizer.h"
#include "Models/Cancellation.h"
#include "Models/UnicodeText.h"

#include <algorithm>

namespace tallyfold {
namespace {

constexpr std::size_t kCancellationInterval = 4096;

// What becomes of each row the builder holds once it has ended: the preamble
// is dropped, the header row's cells are kept as names, and the non-blank data
// rows are stored cut to the header's width.
class TableRows {
  public:
    TableRows(CSVRows::Builder builder, const csv::RowLayout& layout, const std::stop_token& stop)
        : builder_(std::move(builder)), headerIndex_(layout.headerIndex), dataRowEnd_(layout.dataRowEnd),
          stop_(stop) {}

    CSVRows::Builder& builder() { return builder_; }

    void endRow() {
        if (row_ > headerIndex_) {
            endDataRow();
        } else if (row_ == headerIndex_) {
            endHeaderRow();
        } else {
            builder_.discardRow();
        }
        ++row_;
        if (row_ % kCancellationInterval == 0) {
            throwIfCancelled(stop_);
        }
    }

    csv::TableCells finish() && {
        if (row_ <= headerIndex_ || !hasContent_) {
            throw DirtyCSVError(DirtyCSVError::Case::noHeaderFound);
        }
        return {std::move(headerCells_), std::move(builder_).finish()};
    }

  private:
    void endHeaderRow() {
        for (std::size_t column = 0; column < builder_.pendingCellCount(); ++column) {
            headerCells_.emplace_back(builder_.pendingCell(column));
        }
        hasContent_ = !builder_.pendingRowIsBlank();
        builder_.setWidth(headerCells_.size());
        builder_.discardRow();
    }

    void endDataRow() {
        if (builder_.pendingRowIsBlank()) {
            builder_.discardRow();
            return;
        }
        hasContent_ = true;
        if (row_ < dataRowEnd_) {
            builder_.commitRow();
        } else {
            builder_.discardRow();
        }
    }

    CSVRows::Builder builder_;
    std::size_t headerIndex_;
    std::size_t dataRowEnd_;
    const std::stop_token& stop_;
    std::size_t row_ = 0;
    std::vector<std::string> headerCells_;
    bool hasContent_ = false;
};

// Receives cells piece by piece and copies them.
class CopyingSink {
  public:
    explicit CopyingSink(TableRows& rows) : rows_(rows) {}
    void append(const char* bytes, std::size_t count) { rows_.builder().append(bytes, count); }
    void endCell() { rows_.builder().endCell(); }
    void endRow(std::string_view) { rows_.endRow(); }

  private:
    TableRows& rows_;
};

// Receives where the cells lie in the text, which starts `start` bytes into the builder's buffer.
class LocatingSink {
  public:
    LocatingSink(TableRows& rows, std::size_t start) : rows_(rows), start_(start) {}
    void startRow(std::size_t offset) { rows_.builder().startRowAt(start_ + offset); }
    void endCell(std::size_t offset) { rows_.builder().endCellAt(start_ + offset); }
    void endRow() { rows_.endRow(); }

  private:
    TableRows& rows_;
    std::size_t start_;
};

bool isByteDelimiter(std::string_view delimiter) {
    return delimiter.size() == 1 && static_cast<unsigned char>(delimiter[0]) < 0x80;
}

} // namespace

csv::TableCells csv::tokenizeTable(DecodedText text, const RowLayout& layout, const std::stop_token& stop) {
    if (!isByteDelimiter(layout.delimiter)) {
        return tokenizeTableCopying(text.text(), layout, stop);
    }
    const std::size_t start = text.start;
    const std::size_t size = text.bytes.size() - start;
    TableRows rows(CSVRows::Builder(std::move(text.bytes), 0, layout.expectedRows), layout, stop);
    LocatingSink sink(rows, start);
    rfc4180::tokenizeInPlace(rows.builder().text() + start, size, layout.delimiter[0], layout.logicalRowLimit,
                             sink);
    return std::move(rows).finish();
}

csv::TableCells csv::tokenizeTableCopying(std::string_view text, const RowLayout& layout,
                                          const std::stop_token& stop) {
    // Cells never hold more bytes than the text, and the bytes between them
    // take the places of the delimiters.
    TableRows rows(CSVRows::Builder(0, text.size(), layout.expectedRows), layout, stop);
    CopyingSink sink(rows);
    rfc4180::tokenize(text, layout.delimiter, layout.logicalRowLimit, sink);
    return std::move(rows).finish();
}

} // namespace tallyfold
