/*
 * Lists the ways a link is made, with the case list that fromRawValue and MatchKindSet::all
 * iterate, the display text of each kind, and a symbol name for each.
 */
#pragma once

#include "Models/EnumRawValue.h"

#include <array>
#include <string_view>

namespace tallyfold {

// How a link was made. batchedOneToN covers batches in both directions.
enum class MatchKind { exactOneToOne, batchedOneToN, fuzzyCandidate, manual };

// Each kind must appear here for fromRawValue to read it and for MatchKindSet::all to include it.
template <> struct EnumCases<MatchKind> {
    static constexpr std::array all{MatchKind::exactOneToOne, MatchKind::batchedOneToN,
                                    MatchKind::fuzzyCandidate, MatchKind::manual};
};

// fromRawValue compares against these exact texts, so changing one stops text written earlier from
// reading back.
constexpr std::string_view rawValue(MatchKind kind) {
    switch (kind) {
    case MatchKind::exactOneToOne:
        return "1:1 Exact";
    case MatchKind::batchedOneToN:
        return "1:N Batched";
    case MatchKind::fuzzyCandidate:
        return "Fuzzy Review";
    case MatchKind::manual:
        return "Manual";
    }
    // Reached only for a value outside the four enumerators.
    return {};
}

// Gives a symbol name for each kind, and an empty view for a value outside the cases.
constexpr std::string_view symbolName(MatchKind kind) {
    switch (kind) {
    case MatchKind::exactOneToOne:
        return "checkmark.circle.fill";
    case MatchKind::batchedOneToN:
        return "square.stack.3d.up.fill";
    case MatchKind::fuzzyCandidate:
        return "questionmark.circle.fill";
    case MatchKind::manual:
        return "link.circle.fill";
    }
    return {};
}

} // namespace tallyfold
