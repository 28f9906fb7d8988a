/*
 * Makes, reads and writes UUIDs held as 16 bytes. random draws two 64-bit numbers from a generator
 * kept per thread, spreads them into the bytes and sets the version-4 and variant bits. fromText
 * parses the 36-character hyphenated form. text writes that same form back with upper-case hex
 * digits.
 */
#include "Models/Uuid.h"

#include <random>

namespace tallyfold {
namespace {

// Offsets of the hyphens in the 36-character text, giving groups of 8-4-4-4-12 hex digits.
constexpr std::array<int, 4> kHyphenPositions{8, 13, 18, 23};

// Upper and lower case are both accepted; -1 marks a character that makes fromText fail.
int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

bool isHyphenPosition(std::size_t i) {
    for (int p : kHyphenPositions) {
        if (static_cast<std::size_t>(p) == i) {
            return true;
        }
    }
    return false;
}

} // namespace

Uuid Uuid::random() {
    // Extraction makes a new id for every row of a million-row file, so the
    // generator is seeded once per thread from the system's entropy source.
    thread_local std::mt19937_64 generator{[] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device(), device(), device(), device(), device()};
        return std::mt19937_64{seed};
    }()};
    std::array<uint8_t, 16> bytes{};
    const uint64_t high = generator();
    const uint64_t low = generator();
    for (std::size_t i = 0; i < 8; ++i) {
        // Big-endian: byte 0 is bits 56–63 of high, and byte 7 is bits 0–7.
        bytes[i] = static_cast<uint8_t>(high >> (56 - 8 * i));
        bytes[i + 8] = static_cast<uint8_t>(low >> (56 - 8 * i));
    }
    // Keeps the low nibble, so 0xA7 becomes 0x47.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant
    return Uuid{bytes};
}

std::optional<Uuid> Uuid::fromText(std::string_view text) {
    if (text.size() != 36) {
        return std::nullopt;
    }
    std::array<uint8_t, 16> bytes{};
    std::size_t byte = 0;
    // Digits are read in pairs, and the hyphens fall between pairs, so i + 1 is always below 36.
    // The last pair starts at 34, and exactly 16 bytes are filled.
    for (std::size_t i = 0; i < text.size();) {
        if (isHyphenPosition(i)) {
            if (text[i] != '-') {
                return std::nullopt;
            }
            ++i;
            continue;
        }
        const int hi = hexValue(text[i]);
        const int lo = hexValue(text[i + 1]);
        if (hi < 0 || lo < 0) {
            return std::nullopt;
        }
        bytes[byte++] = static_cast<uint8_t>(hi * 16 + lo);
        i += 2;
    }
    return Uuid{bytes};
}

std::string Uuid::text() const {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(36);
    for (std::size_t i = 0; i < bytes_.size(); ++i) {
        // Hyphens go before bytes 4, 6, 8 and 10, which matches kHyphenPositions, so fromText
        // reads this output back.
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            out.push_back('-');
        }
        out.push_back(kDigits[bytes_[i] >> 4]);
        out.push_back(kDigits[bytes_[i] & 0x0F]);
    }
    return out;
}

} // namespace tallyfold
