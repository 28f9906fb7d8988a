#pragma once

#include "Models/EnumRawValue.h"

#include <array>
#include <string_view>

namespace tallyfold {

// What a piece of feedback is about; the raw value is also its title and id.
enum class FeedbackCategory { bugReport, featureRequest, csvFormatRequest };

template <> struct EnumCases<FeedbackCategory> {
    static constexpr std::array all{FeedbackCategory::bugReport, FeedbackCategory::featureRequest,
                                    FeedbackCategory::csvFormatRequest};
};

constexpr std::string_view rawValue(FeedbackCategory category) {
    switch (category) {
    case FeedbackCategory::bugReport:
        return "Bug Report";
    case FeedbackCategory::featureRequest:
        return "Feature Request";
    case FeedbackCategory::csvFormatRequest:
        return "CSV / Bank Format Request";
    }
    return {};
}

} // namespace tallyfold
