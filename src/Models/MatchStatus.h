#pragma once

#include "Models/EnumRawValue.h"

#include <array>
#include <string_view>

namespace tallyfold {

// Review state of a link. Rejecting removes a group, so no stored group
// carries `rejected`.
enum class MatchStatus { matched, pendingReview, approved, rejected };

template <> struct EnumCases<MatchStatus> {
    static constexpr std::array all{MatchStatus::matched, MatchStatus::pendingReview, MatchStatus::approved,
                                    MatchStatus::rejected};
};

constexpr std::string_view rawValue(MatchStatus status) {
    switch (status) {
    case MatchStatus::matched:
        return "Matched";
    case MatchStatus::pendingReview:
        return "Needs Review";
    case MatchStatus::approved:
        return "Approved";
    case MatchStatus::rejected:
        return "Rejected";
    }
    return {};
}

} // namespace tallyfold
