/*
 * Names the two sources for display, as a full label and as a one-letter short form.
 */
#pragma once

#include "Models/EnumRawValue.h"

#include <array>
#include <string_view>

namespace tallyfold {

// Which file a record or an action concerns.
enum class SourceSide { sourceA, sourceB };

template <> struct EnumCases<SourceSide> {
    // Lists A before B, the order of the enumeration.
    static constexpr std::array all{SourceSide::sourceA, SourceSide::sourceB};
};

// Any value other than sourceA reads as Source B, and likewise in shortLabel.
constexpr std::string_view rawValue(SourceSide side) {
    return side == SourceSide::sourceA ? "Source A" : "Source B";
}

constexpr std::string_view shortLabel(SourceSide side) {
    return side == SourceSide::sourceA ? "A" : "B";
}

} // namespace tallyfold
