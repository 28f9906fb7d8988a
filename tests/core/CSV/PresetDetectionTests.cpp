/*
 * Checks how a source preset is chosen from a file name, the header names and a fallback. Across
 * the cases the file name is tried first, then the headers, and the fallback is returned only when
 * neither matches.
 */
#include "Engines/CSV/PresetDetection.h"

#include <gtest/gtest.h>

namespace tallyfold {
namespace {

TEST(PresetDetectionTest, FileNameFirstThenJoinedHeadersThenFallback) {
    struct Case {
        std::vector<std::string> headers;
        const char* fileName;
        SourcePreset fallback;
        SourcePreset expected;
    };
    const Case cases[] = {
        {{}, "Stripe-Mercury-recon.csv", SourcePreset::genericCSV, SourcePreset::stripePayouts},
        {{"id", "balance_transaction"},
         "chase_march.csv",
         SourcePreset::genericCSV,
         SourcePreset::chaseBusiness},
        {{}, "SHOPIFY.csv", SourcePreset::genericCSV, SourcePreset::shopifyPayouts},
        {{}, "my-paypal.tsv", SourcePreset::genericCSV, SourcePreset::paypalActivity},
        {{}, "square_settle.csv", SourcePreset::genericCSV, SourcePreset::squareSettlements},
        {{}, "AmEx.csv", SourcePreset::genericCSV, SourcePreset::amexBusiness},
        {{"Date (UTC)", "Amount", "Bank Description"},
         "statement.csv",
         SourcePreset::genericCSV,
         SourcePreset::mercuryBank},
        {{"Posting Date", "Details", "Amount"},
         "statement.csv",
         SourcePreset::genericCSV,
         SourcePreset::chaseBusiness},
        {{"balance_transaction_id"}, "export.csv", SourcePreset::mercuryBank, SourcePreset::stripePayouts},
        {{"Created (UTC)", "Coffee Fund"},
         "export.csv",
         SourcePreset::genericCSV,
         SourcePreset::stripePayouts},
        {{"Posting", "Date Details"}, "export.csv", SourcePreset::genericCSV, SourcePreset::chaseBusiness},
        {{"", "posting date", "details"},
         "export.csv",
         SourcePreset::genericCSV,
         SourcePreset::chaseBusiness},
        {{"Date", "Amount"}, "export.csv", SourcePreset::amexBusiness, SourcePreset::amexBusiness},
        {{"Created (UTC)"}, "export.csv", SourcePreset::genericCSV, SourcePreset::genericCSV},
    };
    for (const Case& c : cases) {
        // "chase_march.csv" wins over headers that point to Stripe elsewhere, so the file name is
        // checked before the headers, and names match regardless of case, as "SHOPIFY" and "AmEx"
        // show. Headers split as "Posting" and "Date Details" still match, as do lowercase names
        // after an empty first header, so the headers are matched as one joined text. A header
        // match overrides a non-generic fallback, while "Created (UTC)" on its own leaves the
        // fallback.
        EXPECT_EQ(detectPreset(c.headers, c.fileName, c.fallback), c.expected) << c.fileName;
    }
}

} // namespace
} // namespace tallyfold
