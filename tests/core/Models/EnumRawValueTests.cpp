/*
 * Checks that each enum's raw text value maps back to its case and that only exact text is
 * accepted. It also checks the hint lists that SourcePreset carries for recognising columns.
 */
#include "Models/MatchKind.h"
#include "Models/MatchStatus.h"
#include "Models/ResultFilterTab.h"
#include "Models/SourcePreset.h"
#include "Models/SourceSide.h"

#include <gtest/gtest.h>

namespace tallyfold {
namespace {

// Round-trips every case listed by allCases, so a case added without a matching raw value breaks
// the test.
template <class Enum> void expectRawValuesRoundTrip() {
    for (Enum value : allCases<Enum>()) {
        EXPECT_EQ(fromRawValue<Enum>(rawValue(value)), value);
    }
}

TEST(EnumRawValueTest, EveryCaseReadsBackFromItsRawValue) {
    expectRawValuesRoundTrip<SourceSide>();
    expectRawValuesRoundTrip<MatchKind>();
    expectRawValuesRoundTrip<MatchStatus>();
    expectRawValuesRoundTrip<ResultFilterTab>();
    expectRawValuesRoundTrip<SourcePreset>();
}

TEST(EnumRawValueTest, OnlyExactRawValuesAreAccepted) {
    // Matching is exact: a prefix, a different letter case or a trailing space is refused.
    EXPECT_EQ(fromRawValue<SourcePreset>("Mercury"), std::nullopt);
    EXPECT_EQ(fromRawValue<SourcePreset>("mercury bank"), std::nullopt);
    EXPECT_EQ(fromRawValue<SourcePreset>("Mercury Bank "), std::nullopt);
    EXPECT_EQ(fromRawValue<SourceSide>("A"), std::nullopt);
    // Raw values are display titles such as "Needs Review", not case names.
    EXPECT_EQ(fromRawValue<MatchStatus>("Needs Review"), MatchStatus::pendingReview);
    EXPECT_EQ(fromRawValue<MatchKind>("1:N Batched"), MatchKind::batchedOneToN);
    EXPECT_EQ(fromRawValue<ResultFilterTab>("Unmatched B"), ResultFilterTab::unmatchedB);
}

TEST(SourcePresetTest, CarriesItsHintsAndTheGenericLists) {
    // There are exactly eight presets.
    EXPECT_EQ(allCases<SourcePreset>().size(), 8u);
    EXPECT_EQ(rawValue(SourcePreset::squareSettlements), "Square Settlements");
    EXPECT_EQ(subtitle(SourcePreset::amexBusiness), "Amex corporate statement CSV");
    EXPECT_EQ(symbolName(SourcePreset::mercuryBank), "building.columns");
    EXPECT_EQ(dateHints(SourcePreset::stripePayouts).front(), "created (utc)");
    EXPECT_EQ(referenceHints(SourcePreset::chaseBusiness).front(), "check or slip #");
    EXPECT_EQ(genericReferenceHints().back(), "r\u00E9f\u00E9rence");
    // The generic CSV preset uses as many amount hints as the generic list holds.
    EXPECT_EQ(amountHints(SourcePreset::genericCSV).size(), genericAmountHints().size());
    EXPECT_EQ(shortLabel(SourceSide::sourceB), "B");
}

} // namespace
} // namespace tallyfold
