#pragma once

#include <optional>
#include <string_view>

namespace tallyfold {

// Every enumeration with text raw values specialises EnumCases with the list of
// its cases and provides rawValue(Enum) next to it.
template <class Enum> struct EnumCases;

template <class Enum> constexpr const auto& allCases() {
    return EnumCases<Enum>::all;
}

// Construction from a raw value: exactly one of the raw values, nothing else.
template <class Enum> std::optional<Enum> fromRawValue(std::string_view text) {
    for (Enum value : EnumCases<Enum>::all) {
        if (rawValue(value) == text) {
            return value;
        }
    }
    return std::nullopt;
}

} // namespace tallyfold
