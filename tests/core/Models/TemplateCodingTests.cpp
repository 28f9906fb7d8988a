/*
 * Checks TemplateCoding, which writes templates and column mappings as JSON and reads them back,
 * throwing DecodingError on malformed input. It also checks Iso8601 text for timestamps. Decoding
 * keeps stored rule values as they are and accepts numeric UTC offsets. It refuses wrong types,
 * missing keys and out-of-range times.
 */
#include "Models/Iso8601.h"
#include "Models/TemplateCoding.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace tallyfold {
namespace {

using nlohmann::json;

// The sample sets every field: a fixed id and creation second, and mapping A with five columns.
// Mapping B has only the amount column and the inverted sign.
TallyfoldTemplate sampleTemplate() {
    return TallyfoldTemplate{
        .id = *Uuid::fromText("E621E1F8-C36C-495A-93FC-0C247A3E6E5F"),
        .name = "March close",
        .presetA = SourcePreset::stripePayouts,
        .presetB = SourcePreset::mercuryBank,
        .mappingA = {.dateColumn = 1,
                     .amountColumn = 2,
                     .descriptionColumn = 6,
                     .referenceColumn = 0,
                     .feeColumn = 3},
        .mappingB = {.amountColumn = 1, .invertAmountSign = true},
        .rules = MatchingRules(),
        .createdAt = *Iso8601::parse("2026-03-31T18:45:00Z"),
    };
}

TEST(TemplateCodingTest, RoundTripsEveryField) {
    const TallyfoldTemplate original = sampleTemplate();
    EXPECT_EQ(TemplateCoding::decodeTemplate(TemplateCoding::encode(original)), original);
}

TEST(TemplateCodingTest, WritesSortedPrettyKeysAndTheDateToTheSecond) {
    TallyfoldTemplate value = sampleTemplate();
    // The 750 ms fraction is dropped on writing, so the text still shows 18:45:00.
    value.createdAt += std::chrono::milliseconds(750);
    const std::string text = TemplateCoding::encode(value);
    EXPECT_NE(text.find("\"createdAt\": \"2026-03-31T18:45:00Z\""), std::string::npos);
    EXPECT_LT(text.find("\"createdAt\""), text.find("\"id\""));
    EXPECT_LT(text.find("\"mappingA\""), text.find("\"name\""));
    EXPECT_NE(text.find("\n  \"id\""), std::string::npos);
}

TEST(TemplateCodingTest, MappingWritesOnlyPresentColumns) {
    // Absent columns are left out of the JSON, while invertAmountSign is always written. Reading
    // accepts an explicit null column but refuses a missing invert flag.
    const json written = json::parse(TemplateCoding::encode(ColumnMapping{.amountColumn = 1}));
    EXPECT_EQ(written, json::parse(R"({"amountColumn": 1, "invertAmountSign": false})"));
    EXPECT_EQ(TemplateCoding::decodeColumnMapping(
                  R"({"amountColumn": 1, "dateColumn": null, "invertAmountSign": false})"),
              ColumnMapping{.amountColumn = 1});
    EXPECT_THROW(TemplateCoding::decodeColumnMapping(R"({"amountColumn": 1})"),
                 TemplateCoding::DecodingError);
}

// Decoding does not clamp, so values outside the constructor's ranges, such as date 9 or batch 1,
// read back unchanged.
TEST(TemplateCodingTest, RulesAreReadAsStoredWithoutClamps) {
    json document = json::parse(TemplateCoding::encode(sampleTemplate()));
    document["rules"]["dateToleranceDays"] = 9;
    document["rules"]["maxBatchSize"] = 1;
    document["rules"]["batchTimeoutMs"] = 500;
    document["rules"]["fuzzyDateWindowDays"] = 0;
    document["rules"]["minFuzzyConfidence"] = 0.99;
    document["rules"]["amountToleranceCents"] = -5;
    const MatchingRules rules = TemplateCoding::decodeTemplate(document.dump()).rules;
    EXPECT_EQ(rules.dateToleranceDays, 9);
    EXPECT_EQ(rules.maxBatchSize, 1);
    EXPECT_EQ(rules.batchTimeoutMs, 500);
    EXPECT_EQ(rules.fuzzyDateWindowDays, 0);
    EXPECT_EQ(rules.minFuzzyConfidence, 0.99);
    EXPECT_EQ(rules.amountToleranceCents, -5);
}

TEST(TemplateCodingTest, ReadsNumericOffsetsAndIgnoresExtraKeys) {
    json document = json::parse(TemplateCoding::encode(sampleTemplate()));
    // 20:45 at +02:00 is the same instant as 18:45Z. The unknown key is ignored, and 4.0 is
    // accepted as the integer 4.
    document["createdAt"] = "2026-03-31T20:45:00+02:00";
    document["comment"] = "made by hand";
    document["rules"]["maxBatchSize"] = 4.0;
    const TallyfoldTemplate value = TemplateCoding::decodeTemplate(document.dump());
    EXPECT_EQ(value.createdAt, sampleTemplate().createdAt);
    EXPECT_EQ(value.rules.maxBatchSize, 4);
}

TEST(TemplateCodingTest, RefusesEveryMalformedTemplate) {
    const json good = json::parse(TemplateCoding::encode(sampleTemplate()));
    struct Case {
        const char* what;
        json::json_pointer pointer;
        // A null value means the case removes the key instead of replacing it.
        json value; // null removes the key
    };
    const std::vector<Case> cases{
        {"preset not a raw value", json::json_pointer("/presetB"), "Mercury"},
        {"id not a UUID", json::json_pointer("/id"), "not-a-uuid"},
        {"name not text", json::json_pointer("/name"), 12},
        {"missing rules", json::json_pointer("/rules"), nullptr},
        {"missing createdAt", json::json_pointer("/createdAt"), nullptr},
        {"fractional seconds", json::json_pointer("/createdAt"), "2026-03-31T18:45:00.5Z"},
        {"no zone", json::json_pointer("/createdAt"), "2026-03-31T18:45:00"},
        {"no time", json::json_pointer("/createdAt"), "2026-03-31"},
        {"flag as number", json::json_pointer("/rules/enableFuzzyReview"), 1},
        {"integer as text", json::json_pointer("/rules/maxBatchSize"), "6"},
        {"fractional integer", json::json_pointer("/rules/maxBatchSize"), 6.5},
        {"integer beyond 64 bits", json::json_pointer("/rules/batchTimeoutMs"), 18446744073709551615ULL},
        {"confidence as text", json::json_pointer("/rules/minFuzzyConfidence"), "0.5"},
        {"column as text", json::json_pointer("/mappingA/amountColumn"), "2"},
        {"mapping not an object", json::json_pointer("/mappingB"), json::array()},
        {"missing invert flag", json::json_pointer("/mappingA/invertAmountSign"), nullptr},
    };
    for (const Case& c : cases) {
        json document = good;
        if (c.value.is_null()) {
            // The key is erased through its parent object, using the pointer's last segment.
            document[c.pointer.parent_pointer()].erase(c.pointer.back());
        } else {
            document[c.pointer] = c.value;
        }
        EXPECT_THROW(TemplateCoding::decodeTemplate(document.dump()), TemplateCoding::DecodingError)
            << c.what;
    }
    // Empty text, a non-object, truncated JSON and a missing value must all throw DecodingError.
    for (const char* text : {"", "[]", "{", "null", "{\"id\": }"}) {
        EXPECT_THROW(TemplateCoding::decodeTemplate(text), TemplateCoding::DecodingError) << text;
    }
    // 100000 levels of nesting must also end in DecodingError.
    EXPECT_THROW(TemplateCoding::decodeTemplate(std::string(100000, '[') + std::string(100000, ']')),
                 TemplateCoding::DecodingError);
}

TEST(Iso8601Test, FormatsAndReadsInternetDateTimes) {
    const auto moment = Iso8601::parse("2026-03-31T18:45:00Z");
    ASSERT_TRUE(moment);
    EXPECT_EQ(Iso8601::format(*moment), "2026-03-31T18:45:00Z");
    EXPECT_EQ(Iso8601::format(*moment - std::chrono::milliseconds(1)), "2026-03-31T18:44:59Z");
    // 00:15 the next day at +05:30 is the same instant as 18:45Z.
    EXPECT_EQ(Iso8601::parse("2026-04-01T00:15:00+05:30"), *moment);
    EXPECT_EQ(Iso8601::format(Timestamp{}), "1970-01-01T00:00:00Z");
    // The ends of the span a timestamp can hold.
    EXPECT_TRUE(Iso8601::parse("2262-04-11T23:47:16Z"));
    EXPECT_TRUE(Iso8601::parse("1677-09-21T00:12:44Z"));
    // These are refused: February 30, hour 24, a space or lowercase z, an offset without a colon,
    // and missing seconds. So are one second past either end of the span and year 9999.
    for (const char* bad : {"2026-02-30T00:00:00Z", "2026-03-31T24:00:00Z", "2026-03-31 18:45:00Z",
                            "2026-03-31T18:45:00z", "2026-03-31T18:45:00+0200", "2026-03-31T18:45Z",
                            "2262-04-11T23:47:17Z", "1677-09-21T00:12:43Z", "9999-12-31T23:59:59Z"}) {
        EXPECT_EQ(Iso8601::parse(bad), std::nullopt) << bad;
    }
}

} // namespace
} // namespace tallyfold
