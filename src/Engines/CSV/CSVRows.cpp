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
        builder.commitRow();
    }
    return std::move(builder).finish();
}

CSVRows::Row CSVRows::operator[](std::size_t row) const {
    const RowStart& start = storage_->rowStarts[row];
    const RowStart& next = storage_->rowStarts[row + 1];
    return Row(storage_->bytes.data() + start.byte, storage_->cellEnds.data() + start.cell,
               next.cell - start.cell, storage_->width);
}

bool operator==(const CSVRows& a, const CSVRows& b) {
    if (a.storage_ == b.storage_) {
        return true;
    }
    if (a.width() != b.width() || a.size() != b.size()) {
        return false;
    }
    if (a.empty()) {
        return true;
    }
    // Builders store every row the same way (cut to the width, no empty cells at
    // the end, bytes back to back), so equal cells mean equal storage.
    const CSVRows::Storage& x = *a.storage_;
    const CSVRows::Storage& y = *b.storage_;
    return x.rowStarts == y.rowStarts && x.cellEnds == y.cellEnds && x.bytes == y.bytes;
}

CSVRows::Builder::Builder(std::size_t width, std::size_t byteCapacity, std::size_t expectedRows)
    : bytes_(byteCapacity), cellEnds_(expectedRows * width), rowStarts_(expectedRows + 1), width_(width) {}

void CSVRows::Builder::append(const char* bytes, std::size_t count) {
    bytes_.append(bytes, count);
}

void CSVRows::Builder::append(const char* bytes, std::size_t count, std::size_t readable) {
    // Most cells are short: copying a fixed block compiles to one load and one
    // store, where a copy of `count` bytes costs a library call per cell.
    constexpr std::size_t kBlock = 16;
    if (count <= kBlock && readable >= kBlock) {
        std::memcpy(bytes_.extend(count, kBlock - count), bytes, kBlock);
    } else {
        bytes_.append(bytes, count);
    }
}

void CSVRows::Builder::endCell() {
    const std::size_t end = bytes_.size() - rowStart_;
    if (end > std::numeric_limits<uint32_t>::max()) {
        throw std::length_error("A row of this file holds more than 4 GB of text.");
    }
    cellEnds_.push_back(static_cast<uint32_t>(end));
}

std::size_t CSVRows::Builder::pendingCellCount() const {
    return cellEnds_.size() - pendingFirstCell_;
}

std::string_view CSVRows::Builder::pendingCell(std::size_t column) const {
    const std::size_t index = pendingFirstCell_ + column;
    const uint32_t start = column == 0 ? 0 : cellEnds_[index - 1];
    return {bytes_.data() + rowStart_ + start, cellEnds_[index] - start};
}

bool CSVRows::Builder::pendingRowIsBlank() const {
    // White space never spans two cells, so the row is blank exactly when all
    // of its bytes together trim to nothing.
    return unicode::trimWhitespace({bytes_.data() + rowStart_, bytes_.size() - rowStart_}).empty();
}

void CSVRows::Builder::commitRow() {
    std::size_t count = std::min(pendingCellCount(), width_);
    // Empty cells at the end read the same as padding, so they are not stored.
    while (count > 0 && pendingCell(count - 1).empty()) {
        --count;
    }
    bytes_.truncate(rowStart_ + (count == 0 ? 0 : cellEnds_[pendingFirstCell_ + count - 1]));
    cellEnds_.truncate(pendingFirstCell_ + count);
    rowStarts_.push_back({rowStart_, pendingFirstCell_});
    rowStart_ = bytes_.size();
    pendingFirstCell_ = cellEnds_.size();
}

void CSVRows::Builder::discardRow() {
    bytes_.truncate(rowStart_);
    cellEnds_.truncate(pendingFirstCell_);
}

CSVRows CSVRows::Builder::finish() && {
    discardRow();
    rowStarts_.push_back({bytes_.size(), cellEnds_.size()});
    auto storage = std::make_shared<Storage>();
    storage->bytes = std::move(bytes_);
    storage->cellEnds = std::move(cellEnds_);
    storage->rowStarts = std::move(rowStarts_);
    storage->width = width_;
    return CSVRows(std::move(storage));
}

} // namespace tallyfold
