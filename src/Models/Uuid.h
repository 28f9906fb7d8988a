#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tallyfold {

// A 128-bit identifier. New ids are random (version 4); the text form is the
// canonical upper-case one, for example E621E1F8-C36C-495A-93FC-0C247A3E6E5F.
class Uuid {
  public:
    Uuid() = default; // the nil UUID
    explicit Uuid(const std::array<uint8_t, 16>& bytes) : bytes_(bytes) {}

    static Uuid random();
    // Reads the canonical 8-4-4-4-12 form, hexadecimal digits in either case.
    static std::optional<Uuid> fromText(std::string_view text);

    std::string text() const;
    const std::array<uint8_t, 16>& bytes() const { return bytes_; }

    friend auto operator<=>(const Uuid&, const Uuid&) = default;

  private:
    std::array<uint8_t, 16> bytes_{};
};

} // namespace tallyfold

template <> struct std::hash<tallyfold::Uuid> {
    std::size_t operator()(const tallyfold::Uuid& id) const noexcept {
        uint64_t a = 0;
        uint64_t b = 0;
        for (std::size_t i = 0; i < 8; ++i) {
            a = (a << 8) | id.bytes()[i];
            b = (b << 8) | id.bytes()[i + 8];
        }
        return std::hash<uint64_t>{}(a ^ (b * 0x9E3779B97F4A7C15ULL));
    }
};
