#pragma once

#include "Engines/CSV/MappedBuffer.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallyfold {

// The data rows of a parsed table, every row as wide as the header.
//
// A million-row export must cost about its own size in memory, so the cells
// are not strings: their bytes lie in one buffer, one spare byte between each
// cell and the next (where the file had its delimiter), and each row keeps
// only its start and the end offsets of the cells it really has. Missing cells
// (the padding of short rows, and empty cells at a row's end) are not stored
// and read as empty. The storage is immutable and shared, so copying a table,
// as every hand-over to a worker does, costs nothing.
class CSVRows {
  public:
    class Row;
    class Builder;

    template <class Owner, class Value> class IndexIterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Value;
        using difference_type = std::ptrdiff_t;
        using reference = Value;
        using pointer = void;

        IndexIterator() = default;
        IndexIterator(const Owner* owner, std::size_t index) : owner_(owner), index_(index) {}
        Value operator*() const { return (*owner_)[index_]; }
        IndexIterator& operator++() {
            ++index_;
            return *this;
        }
        IndexIterator operator++(int) {
            IndexIterator old = *this;
            ++index_;
            return old;
        }
        friend bool operator==(const IndexIterator& a, const IndexIterator& b) {
            return a.index_ == b.index_;
        }

      private:
        const Owner* owner_ = nullptr;
        std::size_t index_ = 0;
    };

    // One row: `size()` cells, the missing ones empty. Valid while the CSVRows
    // it came from (or a copy of it) lives.
    class Row {
      public:
        using iterator = IndexIterator<Row, std::string_view>;

        std::size_t size() const { return width_; }
        bool empty() const { return width_ == 0; }
        std::string_view operator[](std::size_t column) const {
            if (column >= storedCount_) {
                return {};
            }
            const uint32_t start = column == 0 ? 0 : endOf(column - 1) + 1;
            return {bytes_ + start, endOf(column) - start};
        }
        iterator begin() const { return {this, 0}; }
        iterator end() const { return {this, width_}; }

      private:
        friend class CSVRows;
        Row(const char* bytes, const uint16_t* narrowEnds, const uint32_t* wideEnds, std::size_t storedCount,
            std::size_t width)
            : bytes_(bytes), narrowEnds_(narrowEnds), wideEnds_(wideEnds), storedCount_(storedCount),
              width_(width) {}
        uint32_t endOf(std::size_t column) const {
            return narrowEnds_ != nullptr ? narrowEnds_[column] : wideEnds_[column];
        }

        const char* bytes_;
        // The cell ends, relative to the row's first byte: one of the two is given.
        const uint16_t* narrowEnds_;
        const uint32_t* wideEnds_;
        std::size_t storedCount_;
        std::size_t width_;
    };

    using iterator = IndexIterator<CSVRows, Row>;

    CSVRows() = default;

    // Rows given as cells, padded with empty cells or cut to `width`.
    static CSVRows fromCells(const std::vector<std::vector<std::string>>& rows, std::size_t width);

    std::size_t size() const { return storage_ ? storage_->rowStarts.size() - 1 : 0; }
    bool empty() const { return size() == 0; }
    std::size_t width() const { return storage_ ? storage_->width : 0; }
    Row operator[](std::size_t row) const;
    iterator begin() const { return {this, 0}; }
    iterator end() const { return {this, size()}; }

    // Equal when both hold the same cells, whatever was stored to produce them.
    friend bool operator==(const CSVRows& a, const CSVRows& b);

  private:
    // The end of every stored cell, relative to its row's first byte, rows
    // after rows. Two bytes each while every row is shorter than 64 KiB, as
    // nearly every row is; four from the first longer row on.
    class CellEnds {
      public:
        explicit CellEnds(std::size_t capacity = 0) : narrow_(capacity) {}

        bool isWide() const { return wide_.has_value(); }
        std::size_t size() const { return isWide() ? wide_->size() : narrow_.size(); }
        uint32_t operator[](std::size_t i) const { return isWide() ? (*wide_)[i] : narrow_[i]; }
        const uint16_t* narrowData() const { return isWide() ? nullptr : narrow_.data(); }
        const uint32_t* wideData() const { return isWide() ? wide_->data() : nullptr; }

        void reserve(std::size_t capacity) {
            if (isWide()) {
                wide_->reserve(capacity);
            } else {
                narrow_.reserve(capacity);
            }
        }
        void push_back(std::size_t end) {
            if (!isWide() && end <= std::numeric_limits<uint16_t>::max()) {
                narrow_.push_back(static_cast<uint16_t>(end));
            } else {
                pushWide(end);
            }
        }
        void truncate(std::size_t size) {
            if (isWide()) {
                wide_->truncate(size);
            } else {
                narrow_.truncate(size);
            }
        }

      private:
        // Throws std::length_error for an end beyond four bytes.
        void pushWide(std::size_t end);

        MappedArray<uint16_t> narrow_;
        std::optional<MappedArray<uint32_t>> wide_;
    };

    // Where a row's bytes and cell ends start. Both offsets are kept in 48 bits
    // (256 TB) so that a row costs 12 bytes here instead of 16: a million-row
    // table is then held in less than one and a half times its file.
    class RowStart {
      public:
        RowStart(uint64_t byte, uint64_t cell)
            : byteLow_(static_cast<uint32_t>(byte)), cellLow_(static_cast<uint32_t>(cell)),
              byteHigh_(static_cast<uint16_t>(byte >> 32)), cellHigh_(static_cast<uint16_t>(cell >> 32)) {}
        uint64_t byte() const { return uint64_t{byteHigh_} << 32 | byteLow_; }
        uint64_t cell() const { return uint64_t{cellHigh_} << 32 | cellLow_; }

      private:
        uint32_t byteLow_;
        uint32_t cellLow_;
        uint16_t byteHigh_;
        uint16_t cellHigh_;
    };
    struct Storage {
        MappedArray<char> bytes;
        CellEnds cellEnds;
        MappedArray<RowStart> rowStarts; // one more than there are rows: the last marks the end
        std::size_t width = 0;
    };

    explicit CSVRows(std::shared_ptr<const Storage> storage) : storage_(std::move(storage)) {}

    std::shared_ptr<const Storage> storage_;
};

// Collects rows cell by cell, in one of two ways. Given cells, it copies them:
// a cell may arrive in several pieces, its bytes going straight into the final
// buffer. Given a text, it keeps the text as the buffer and is told where each
// row starts and each cell ends in it: a tokeniser that writes the cells over
// the text they came from (they are never longer) then copies nothing.
class CSVRows::Builder {
  public:
    // Copies the cells. The caller's estimates of the bytes and rows to come
    // are reserved (but not touched) up front; more is added as needed.
    Builder(std::size_t width, std::size_t byteCapacity, std::size_t expectedRows = 0);
    // Locates the cells in `text`, rows `width` wide (see setWidth).
    Builder(MappedArray<char> text, std::size_t width, std::size_t expectedRows);

    // The width rows are cut to from the next commit on.
    void setWidth(std::size_t width);

    // Copying: the pending cell's next bytes, then its end.
    void append(const char* bytes, std::size_t count);
    void endCell();

    // Locating: the text to write cells into, where the pending row starts and
    // where its next cell ends (the following cell starting one byte later).
    char* text() { return bytes_.data(); }
    void startRowAt(std::size_t offset) { rowStart_ = offset; }
    void endCellAt(std::size_t offset) { cellEnds_.push_back(offset - rowStart_); }

    // Cells of the row being built (the current cell excluded).
    std::size_t pendingCellCount() const;
    std::string_view pendingCell(std::size_t column) const;
    // True when every cell of the row being built is empty after trimming white space.
    bool pendingRowIsBlank() const {
        // Most rows start with a cell whose first byte tells.
        if (pendingCellCount() > 0 && cellEnds_[pendingFirstCell_] > 0) {
            const char first = bytes_[rowStart_];
            if (first > ' ' && first < 0x7F) {
                return false;
            }
        }
        return pendingCellsAreBlank();
    }

    // Keeps the row being built, cut to the width; or drops it.
    void commitRow();
    void discardRow();

    CSVRows finish() &&;

  private:
    bool pendingCellsAreBlank() const;

    MappedArray<char> bytes_;  // copying: the committed rows' bytes, then the pending row's
    bool locating_ = false;    // else copying
    std::size_t rowStart_ = 0; // first byte of the pending row
    std::size_t usedEnd_ = 0;  // locating: the end of the last committed row's bytes
    CellEnds cellEnds_;
    std::size_t pendingFirstCell_ = 0;
    MappedArray<RowStart> rowStarts_;
    std::size_t width_;
    std::size_t expectedRows_ = 0;
};

} // namespace tallyfold
