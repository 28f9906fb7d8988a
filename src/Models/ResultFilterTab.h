#pragma once

#include "Models/EnumRawValue.h"

#include <array>
#include <string_view>

namespace tallyfold {

// The six views of the results table; the raw value is the tab's title.
enum class ResultFilterTab { allMatches, exactOneToOne, batchedOneToN, fuzzyReview, unmatchedA, unmatchedB };

template <> struct EnumCases<ResultFilterTab> {
    static constexpr std::array all{ResultFilterTab::allMatches,    ResultFilterTab::exactOneToOne,
                                    ResultFilterTab::batchedOneToN, ResultFilterTab::fuzzyReview,
                                    ResultFilterTab::unmatchedA,    ResultFilterTab::unmatchedB};
};

constexpr std::string_view rawValue(ResultFilterTab tab) {
    switch (tab) {
    case ResultFilterTab::allMatches:
        return "All Matches";
    case ResultFilterTab::exactOneToOne:
        return "1:1 Exact";
    case ResultFilterTab::batchedOneToN:
        return "1:N Batched";
    case ResultFilterTab::fuzzyReview:
        return "Fuzzy Review";
    case ResultFilterTab::unmatchedA:
        return "Unmatched A";
    case ResultFilterTab::unmatchedB:
        return "Unmatched B";
    }
    return {};
}

constexpr std::string_view id(ResultFilterTab tab) {
    return rawValue(tab);
}

} // namespace tallyfold
