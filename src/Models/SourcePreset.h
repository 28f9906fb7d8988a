#pragma once

#include "Models/EnumRawValue.h"

#include <array>
#include <span>
#include <string_view>

namespace tallyfold {

// A known export format. Its raw value is its display name and its id.
enum class SourcePreset {
    stripePayouts,
    shopifyPayouts,
    paypalActivity,
    squareSettlements,
    mercuryBank,
    chaseBusiness,
    amexBusiness,
    genericCSV,
};

template <> struct EnumCases<SourcePreset> {
    static constexpr std::array all{SourcePreset::stripePayouts,  SourcePreset::shopifyPayouts,
                                    SourcePreset::paypalActivity, SourcePreset::squareSettlements,
                                    SourcePreset::mercuryBank,    SourcePreset::chaseBusiness,
                                    SourcePreset::amexBusiness,   SourcePreset::genericCSV};
};

using HintList = std::span<const std::string_view>;

std::string_view rawValue(SourcePreset preset);
inline std::string_view id(SourcePreset preset) {
    return rawValue(preset);
}
std::string_view subtitle(SourcePreset preset);
std::string_view symbolName(SourcePreset preset);

// Lower-case header names in order of preference. Column auto-mapping tries a
// preset's own list first and then the generic list of the same field.
HintList dateHints(SourcePreset preset);
HintList amountHints(SourcePreset preset);
HintList feeHints(SourcePreset preset);
HintList descriptionHints(SourcePreset preset);
HintList referenceHints(SourcePreset preset);

HintList genericDateHints();
HintList genericAmountHints();
HintList genericFeeHints();
HintList genericDescriptionHints();
HintList genericReferenceHints();

} // namespace tallyfold
