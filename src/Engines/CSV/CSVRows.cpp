/*
 * Packs parsed CSV rows into one shared storage: the cell bytes, the end offset of each cell, and
 * where each row begins. The Builder either copies cells into its own buffer or records cells that
 * already lie in a given text (locating mode). Rows are built through append/endCell calls and
 * then committed or discarded. finish() adds a closing row start, so every row spans from its
 * start to the next one. Cell ends are kept as 16-bit values until an offset needs more room, and
 * are then widened to 32 bits.
 */
#include "Engines/CSV/CSVRows.h"

#include "Models/UnicodeText.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace tallyfold {

CSVRows CSVRows::fromCells(const std::vector<std::vector<std::string>>& rows, std::size_t width) {
    std::size_t bytes = 0;
    for (const auto& row : rows) {
        // The byte estimate counts only cells within `width` and leaves out the separators, since
        // commitRow drops cells past the width anyway.
        for (std::size_t column = 0; column < std::min(width, row.size()); ++column) {
            bytes += row[column].size();
        }
    }
    Builder builder(width, bytes, rows.size());
    for (const auto& row : rows) {
        for (const std::string& cell : row) {
            builder.append(cell.data(), cell.size());
            builder.endCell();
        }
        // commitRow keeps at most `width` cells and drops empty cells at the end of the row.
        builder.commitRow();
    }
    return std::move(builder).finish();
}

CSVRows::Row CSVRows::operator[](std::size_t row) const {
    // rowStarts holds size() + 1 entries, thanks to the closing entry that finish adds, so `row +
    // 1` is valid even for the last row.
    const RowStart& start = storage_->rowStarts[row];
    const RowStart& next = storage_->rowStarts[row + 1];
    const CellEnds& ends = storage_->cellEnds;
    // Only one of the two arrays holds data, and the other pointer is null. The Row receives the
    // number of stored cells along with the width.
    const uint16_t* narrow = ends.narrowData();
    const uint32_t* wide = ends.wideData();
    return Row(storage_->bytes.data() + start.byte(), narrow ? narrow + start.cell() : nullptr,
               wide ? wide + start.cell() : nullptr, next.cell() - start.cell(), storage_->width);
}

void CSVRows::CellEnds::pushWide(std::size_t end) {
    // Offsets beyond the 32-bit range cannot be stored, so this throws std::length_error.
    if (end > std::numeric_limits<uint32_t>::max()) {
        throw std::length_error("A row of this file holds more than 4 GB of text.");
    }
    // The first wide push copies every narrow end into a 32-bit array and empties the 16-bit one.
    // From then on, every end goes to the wide array.
    if (!isWide()) {
        MappedArray<uint32_t> wide(narrow_.size() * 2);
        for (std::size_t i = 0; i < narrow_.size(); ++i) {
            wide.push_back(narrow_[i]);
        }
        wide_ = std::move(wide);
        narrow_ = MappedArray<uint16_t>();
    }
    wide_->push_back(static_cast<uint32_t>(end));
}

bool operator==(const CSVRows& a, const CSVRows& b) {
    // Two tables that share one storage are equal without comparing any cells.
    if (a.storage_ == b.storage_) {
        return true;
    }
    if (a.width() != b.width() || a.size() != b.size()) {
        return false;
    }
    // The bytes between and after the cells differ with how the rows were
    // built, so the cells are compared one by one.
    for (std::size_t row = 0; row < a.size(); ++row) {
        if (!std::equal(a[row].begin(), a[row].end(), b[row].begin())) {
            return false;
        }
    }
    return true;
}

// Copying mode: the byte buffer and cell ends are sized from the estimates, and there is one row
// start per expected row plus the closing entry.
CSVRows::Builder::Builder(std::size_t width, std::size_t byteCapacity, std::size_t expectedRows)
    : bytes_(byteCapacity), cellEnds_(expectedRows * width), rowStarts_(expectedRows + 1), width_(width),
      expectedRows_(expectedRows) {}

// Locating mode: the text already holds the bytes, so cells are only marked within it.
CSVRows::Builder::Builder(MappedArray<char> text, std::size_t width, std::size_t expectedRows)
    : bytes_(std::move(text)), locating_(true), rowStarts_(expectedRows + 1), width_(0),
      expectedRows_(expectedRows) {
    setWidth(width);
}

void CSVRows::Builder::setWidth(std::size_t width) {
    width_ = width;
    cellEnds_.reserve(expectedRows_ * width);
}

void CSVRows::Builder::append(const char* bytes, std::size_t count) {
    bytes_.append(bytes, count);
}

void CSVRows::Builder::endCell() {
    endCellAt(bytes_.size());
    // pendingCell skips this byte by starting a cell one past the previous end. With cells "ab"
    // and "c", the bytes are "ab\0c\0" and the ends are 2 and 4, so the second cell starts at 3
    // with length 1.
    bytes_.push_back('\0'); // the byte between this cell and the next
}

std::size_t CSVRows::Builder::pendingCellCount() const {
    return cellEnds_.size() - pendingFirstCell_;
}

std::string_view CSVRows::Builder::pendingCell(std::size_t column) const {
    const std::size_t index = pendingFirstCell_ + column;
    // These offsets count from rowStart_.
    const uint32_t start = column == 0 ? 0 : cellEnds_[index - 1] + 1;
    return {bytes_.data() + rowStart_ + start, cellEnds_[index] - start};
}

bool CSVRows::Builder::pendingCellsAreBlank() const {
    for (std::size_t column = 0; column < pendingCellCount(); ++column) {
        if (!unicode::trimWhitespace(pendingCell(column)).empty()) {
            return false;
        }
    }
    return true;
}

void CSVRows::Builder::commitRow() {
    std::size_t count = std::min(pendingCellCount(), width_);
    // Empty cells at the end read the same as padding, so they are not stored.
    while (count > 0 && pendingCell(count - 1).empty()) {
        --count;
    }
    // rowEnd is the end of the last kept cell, so its separator and any dropped cells fall outside
    // the row.
    const std::size_t rowEnd = rowStart_ + (count == 0 ? 0 : cellEnds_[pendingFirstCell_ + count - 1]);
    cellEnds_.truncate(pendingFirstCell_ + count);
    rowStarts_.push_back({rowStart_, pendingFirstCell_});
    pendingFirstCell_ = cellEnds_.size();
    // In locating mode the bytes belong to the text and are not cut, so only usedEnd_ moves
    // forward.
    if (locating_) {
        usedEnd_ = rowEnd;
    } else {
        bytes_.truncate(rowEnd);
        rowStart_ = rowEnd;
    }
}

void CSVRows::Builder::discardRow() {
    if (!locating_) {
        bytes_.truncate(rowStart_);
    }
    // This drops the cells of the pending row. In copying mode, its bytes are dropped too.
    cellEnds_.truncate(pendingFirstCell_);
}

CSVRows CSVRows::Builder::finish() && {
    // A row that was started but never committed is dropped.
    discardRow();
    if (locating_) {
        // Whatever the text held past the last row (the rest of a file read
        // only in part) is given back.
        bytes_.truncate(usedEnd_);
    }
    bytes_.shrinkToFit();
    // This closing entry lets operator[] read `row + 1` for the last row.
    rowStarts_.push_back({bytes_.size(), cellEnds_.size()});
    auto storage = std::make_shared<Storage>();
    storage->bytes = std::move(bytes_);
    storage->cellEnds = std::move(cellEnds_);
    storage->rowStarts = std::move(rowStarts_);
    storage->width = width_;
    return CSVRows(std::move(storage));
}

} // namespace tallyfold
