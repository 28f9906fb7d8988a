#pragma once

#include "Engines/CSV/FieldScan.h"

#include <cstddef>
#include <cstring>
#include <optional>

// The parse's tokeniser: the rules of tokenizeBytes (RFC4180Tokenizer.h), the
// reference it is tested against, over text it may overwrite. Each cell is
// written over the text it was read from, starting one byte after the end of
// the cell before it (the delimiter's place), so that a cell of a row without
// quotes is already where it belongs: nothing is copied. Only quoted cells,
// whose quotes go, and the rest of their row are moved down.
namespace tallyfold::rfc4180 {

template <class Sink>
concept LocatingSink = requires(Sink sink, std::size_t offset) {
    sink.startRow(offset); // the next row's cells start at this offset
    sink.endCell(offset);  // the row's current cell ends here
    sink.endRow();
};

// Writes the content of a quoted field to `write` on, the opening quote already
// consumed at `read`; two quotes in a row stand for one. Returns where reading
// stopped: after the closing quote, or at the end of an unterminated field.
inline std::size_t unquoteInPlace(char* text, std::size_t size, std::size_t read, std::size_t& write,
                                  bool& fieldHasBytes) {
    for (;;) {
        const auto* quote = static_cast<const char*>(std::memchr(text + read, '"', size - read));
        const std::size_t stop = quote ? static_cast<std::size_t>(quote - text) : size;
        if (stop > read) {
            std::memmove(text + write, text + read, stop - read);
            write += stop - read;
            fieldHasBytes = true;
        }
        if (!quote) {
            return size;
        }
        if (stop + 1 < size && text[stop + 1] == '"') {
            text[write++] = '"';
            fieldHasBytes = true;
            read = stop + 2;
            continue;
        }
        return stop + 1;
    }
}

// Tokenises `size` bytes of UTF-8 text at `text` with a one-byte ASCII
// delimiter; offsets given to the sink count from `text`. Stops once `maxRows`
// rows are ended.
template <LocatingSink Sink>
void tokenizeInPlace(char* text, std::size_t size, char delimiter, std::optional<std::size_t> maxRows,
                     Sink& sink) {
    if (maxRows == std::size_t{0}) {
        return;
    }
    FieldEndScanner scanner(text, size, delimiter);
    std::size_t read = 0;
    // Where the current cell's next byte goes: `read` until a quoted cell
    // makes the row shorter than its text.
    std::size_t write = 0;
    bool rowHasCells = false;
    std::size_t rowCount = 0;
    sink.startRow(0);
    while (read < size) {
        if (write == read) {
            // Plain cells of rows nothing was moved in are where they belong:
            // their ends come straight from the block masks.
            std::size_t block = read / 64 * 64;
            uint64_t ends = scanner.blockMask(block) & (~uint64_t{0} << (read - block));
            for (;;) {
                if (text[read] == '"') {
                    break;
                }
                while (ends == 0 && block + 64 < size) {
                    block += 64;
                    ends = scanner.blockMask(block);
                }
                if (ends == 0) {
                    break; // the text's last cell, for the general path
                }
                const std::size_t end = block + static_cast<std::size_t>(__builtin_ctzll(ends));
                ends &= ends - 1;
                sink.endCell(end);
                read = end + 1;
                if (text[end] == delimiter) {
                    rowHasCells = true;
                } else {
                    read += (text[end] == '\r' && read < size && text[read] == '\n') ? 1 : 0;
                    sink.endRow();
                    sink.startRow(read);
                    rowHasCells = false;
                    if (maxRows && ++rowCount >= *maxRows) {
                        return;
                    }
                    // A CR LF pair may end in the next block.
                    if (read - block >= 64) {
                        block = read / 64 * 64;
                        ends = read < size ? scanner.blockMask(block) : 0;
                    }
                    ends &= ~uint64_t{0} << (read - block);
                }
                if (read == size) {
                    break;
                }
            }
            write = read;
            if (read == size) {
                break;
            }
        }
        bool quotedHasBytes = false;
        if (text[read] == '"') {
            read = unquoteInPlace(text, size, read + 1, write, quotedHasBytes);
        }
        const std::size_t plainStart = read;
        read = scanner.next(read);
        if (write != plainStart) {
            std::memmove(text + write, text + plainStart, read - plainStart);
        }
        write += read - plainStart;
        if (read == size) {
            if (quotedHasBytes || read > plainStart || rowHasCells) {
                sink.endCell(write);
                sink.endRow();
            }
            return;
        }
        sink.endCell(write);
        if (text[read] == delimiter) {
            ++read;
            ++write;
            rowHasCells = true;
            continue;
        }
        read += (text[read] == '\r' && read + 1 < size && text[read + 1] == '\n') ? 2 : 1;
        sink.endRow();
        // A new row starts where its text does, however much the rows before were shortened.
        write = read;
        sink.startRow(read);
        rowHasCells = false;
        if (maxRows && ++rowCount >= *maxRows) {
            return;
        }
    }
    // The text ended right after a delimiter: the row's last cell is empty.
    if (rowHasCells) {
        sink.endCell(write);
        sink.endRow();
    }
}

} // namespace tallyfold::rfc4180
