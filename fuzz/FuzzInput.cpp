/*
 * Turns fuzzer bytes into bounded integers and hostile strings. Every draw consumes bytes from the
 * same cursor, so each value depends on how many bytes the earlier draws took, and the same input
 * always yields the same sequence.
 */
#include "FuzzInput.h"

#include <array>
#include <string_view>

namespace tallyfold::fuzzing {
namespace {

constexpr std::array<std::string_view, 30> kPieces = {
    "Payout",
    "ACME",
    "ref",
    " ",
    ",",
    "\"",
    "'",
    "<",
    ">",
    "&",
    "]]>",
    "=",
    "+",
    "-",
    "@",
    "\t",
    "\r",
    "\n",
    "\r\n",
    {"\0", 1},
    "\x01\x1F",
    "\x7F",
    "\u00E9",
    "\u2014",
    "\uFFFE",
    "\uFFFF",
    "\U0001F600",
    "\xC3",
    "\xED\xA0\x80",
    "\xF4\x90\x80\x80",
};

} // namespace

uint8_t FuzzInput::byte() {
    // After the end, zero is returned without moving the cursor, which makes inRange yield its low
    // bound.
    return position_ < size_ ? data_[position_++] : 0;
}

int64_t FuzzInput::inRange(int64_t low, int64_t high) {
    // Spans above 256 read a second byte. For example, inRange(16'000, 40'000) has a span of
    // 24'001, so two bytes up to 65'535 are taken modulo 24'001.
    const auto span = static_cast<uint64_t>(high - low) + 1;
    uint64_t value = byte();
    if (span > 256) {
        value = value << 8 | byte();
    }
    return low + static_cast<int64_t>(value % span);
}

std::string FuzzInput::hostileText(bool allowLong) {
    std::string text;
    // With no input left this gives 0 pieces, so the text is empty.
    const int64_t pieces = inRange(0, 6);
    for (int64_t i = 0; i < pieces; ++i) {
        const uint8_t choice = byte();
        // Bytes 200 to 251 give raw bytes, and 252 to 255 give a long run. Without allowLong,
        // those top four values add nothing.
        if (choice < 200) {
            text.append(kPieces[choice % kPieces.size()]);
        } else if (choice < 252) {
            // Raw input bytes: anything at all.
            const int64_t count = inRange(1, 8);
            for (int64_t k = 0; k < count; ++k) {
                text.push_back(static_cast<char>(byte()));
            }
        } else if (allowLong) {
            // Around the cell limit of 32,767 UTF-16 code units, and past it.
            const std::string_view piece = kPieces[byte() % kPieces.size()];
            // Every piece has at least one byte, so the doubling below ends. For example, with
            // "ref" and a draw of 16'000 the length is 48'000; the run doubles to 49'152 and is
            // cut to 48'000.
            const auto length = static_cast<std::size_t>(inRange(16'000, 40'000)) * piece.size();
            std::string run(piece);
            while (run.size() < length) {
                run += run;
            }
            text.append(run, 0, length);
        }
    }
    return text;
}

} // namespace tallyfold::fuzzing
