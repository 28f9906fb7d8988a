/*
 * Checks the result-list search: query normalisation, the Unicode-aware substring matcher, and the
 * group and record filters that combine a tab with a query and a currency symbol. A shared sample
 * result holds an exact pair, a pending fuzzy pair and a two-to-one batch, plus two unmatched A
 * records, one of them undated. Each filter test runs a table of queries over that sample and
 * compares which groups, or how many records, survive.
 */
#include "App/ResultSearch.h"
#include "TestDoubles.h"

#include <gtest/gtest.h>

namespace tallyfold {
namespace {

using testing::pairGroup;
using testing::record;

// The values are chosen so each query lands on one place. The first group's B record holds 116490
// cents, shown as 1,164.90. Only the batch carries reference REF-77 and the reason "Batch of 2".
// Only the Coffee pair is dated 20502.
ReconciliationResult sampleResult() {
    ReconciliationResult result;
    result.matches.push_back(pairGroup(record(120000, "Northwind Labs Enterprise Plan", 20500),
                                       record(116490, "NORTHWIND PAYOUT", 20501, 3, SourceSide::sourceB)));
    result.matches.push_back(pairGroup(record(5000, "Coffee", 20502),
                                       record(5000, "Café Lumière", 20502, 4, SourceSide::sourceB),
                                       MatchKind::fuzzyCandidate, MatchStatus::pendingReview));
    result.matches.push_back(
        MatchGroup(Uuid::random(), MatchKind::batchedOneToN, MatchStatus::matched,
                   {record(100, "a", 20503), record(200, "b", 20503)},
                   {record(300, "Batch deposit", 20503, 9, SourceSide::sourceB, 0, "REF-77")}, true, 0.98,
                   {"Batch of 2"}));
    result.unmatchedA.push_back(record(-4210, "Refund ÉCOLE", 20504, 7, SourceSide::sourceA, 0, "R-1"));
    // With no day, this record has no date and an empty date text, so only its description or its
    // amount 999 (shown as 9.99) can find it.
    result.unmatchedA.push_back(record(999, "Stray", std::nullopt, 8));
    return result;
}

// Groups are compared by summary text. A batch summarises as its A count and its B description, as
// in the expected "2 items → Batch deposit".
std::vector<std::string> summaries(const std::vector<const MatchGroup*>& groups) {
    std::vector<std::string> out;
    for (const MatchGroup* group : groups) {
        out.push_back(group->summaryDescription());
    }
    return out;
}

TEST(ResultSearchTest, QueryIsTrimmedAndLowerCasedButKeepsInnerBlanks) {
    EXPECT_EQ(ResultSearch::normalizedQuery("  NorthWind Labs \n"), "northwind labs");
    // All-blank input normalises to empty, which the filter tests treat as matching everything.
    EXPECT_EQ(ResultSearch::normalizedQuery(" \t\n "), "");
    // The leading no-break space is trimmed like ASCII whitespace.
    EXPECT_EQ(ResultSearch::normalizedQuery("\u00A0ÉCOLE"), "école");
}

TEST(ResultSearchTest, MatcherLowerCasesLikeTheFullUnicodeMapping) {
    struct Case {
        const char* query;
        const char* text;
        bool expected;
    };
    const Case cases[] = {
        {"works \u2014 st", "Acme Works \u2014 Starter Plan", true}, // an uncased dash
        {"k", "\u212A", true},                                       // the Kelvin sign lower-cases to ASCII
        {"\u03C3\u03B1\u03C2", "\u03A3\u0391\u03A3", true},          // final sigma
        {"\u00E9cole", "\u00C9COLE", true},
        {"\uFFFD", "bad \xFF byte", true}, // invalid UTF-8 reads as U+FFFD
        {"ecole", "\u00C9COLE", false},
    };
    // Each query is prepared once in the matcher and then tested against the text. The last case
    // shows that only case is folded: accents still count.
    for (const Case& c : cases) {
        ResultSearch::QueryMatcher matcher(c.query);
        EXPECT_EQ(matcher.matches(c.text), c.expected) << c.query;
    }
}

TEST(ResultSearchTest, GroupPredicateLooksAtEveryTextInTurn) {
    const ReconciliationResult result = sampleResult();
    struct Case {
        const char* query;
        const char* symbol;
        std::vector<std::string> expected;
    };
    const std::string first = "Northwind Labs Enterprise Plan";
    const std::string batch = "2 items \u2192 Batch deposit";
    // Amount queries match the formatted total only when their currency sign equals the symbol
    // passed in, so "$1,164.90" finds nothing under €.
    const Case cases[] = {
        {"", "$", {first, "Coffee", batch}},
        {"   ", "$", {first, "Coffee", batch}},
        {"  northwind ", "$", {first}},
        {"NORTHWIND", "$", {first}},
        {"payout", "$", {first}},     // a B record's description
        {"ref-77", "$", {batch}},     // a B record's reference
        {"batch of", "$", {batch}},   // a reason
        {"20502", "$", {"Coffee"}},   // the primary date text
        {"lumière", "$", {"Coffee"}}, // non-ASCII description, lower-cased
        {"LUMIÈRE", "$", {"Coffee"}},
        {"1,164.90", "$", {first}}, // the B total, formatted
        {"$1,164.90", "$", {first}},
        {"€1,164.90", "\u20AC", {first}},
        {"$1,164.90", "\u20AC", {}},
        {"nothing like this", "$", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            summaries(ResultSearch::filterMatches(result, ResultFilterTab::allMatches, c.query, c.symbol)),
            c.expected)
            << c.query;
    }
}

TEST(ResultSearchTest, TabsChooseTheBaseListAndUnmatchedTabsShowNoGroups) {
    const ReconciliationResult result = sampleResult();
    EXPECT_EQ(summaries(ResultSearch::filterMatches(result, ResultFilterTab::exactOneToOne, "", "$")),
              std::vector<std::string>{"Northwind Labs Enterprise Plan"});
    EXPECT_EQ(summaries(ResultSearch::filterMatches(result, ResultFilterTab::fuzzyReview, "", "$")),
              std::vector<std::string>{"Coffee"});
    // The tab picks the base list before the query applies: "coffee" matches the fuzzy group,
    // which is not in the batched tab.
    EXPECT_EQ(ResultSearch::filterMatches(result, ResultFilterTab::batchedOneToN, "coffee", "$").size(), 0u);
    // Unmatched tabs list records, not groups, so the group filter returns nothing for them.
    EXPECT_TRUE(ResultSearch::filterMatches(result, ResultFilterTab::unmatchedA, "", "$").empty());
    EXPECT_TRUE(ResultSearch::filterMatches(result, ResultFilterTab::unmatchedB, "", "$").empty());
}

TEST(ResultSearchTest, RecordPredicateCoversDescriptionReferenceDateAndAmount) {
    const ReconciliationResult result = sampleResult();
    struct Case {
        const char* query;
        const char* symbol;
        std::size_t expected;
    };
    // A negative amount puts the minus before the symbol, as -$42.10 for -4210 cents. The trailing
    // blank in "stray " is trimmed before matching.
    const Case cases[] = {
        {"", "$", 2},      {"école", "$", 1}, {"r-1", "$", 1},   {"20504", "$", 1},  {"-$42.10", "$", 1},
        {"$9.99", "$", 1}, {"£9.99", "£", 1}, {"£9.99", "$", 0}, {"stray ", "$", 1}, {"zzz", "$", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ResultSearch::filterRecords(result.unmatchedA, c.query, c.symbol).size(), c.expected)
            << c.query;
    }
}

} // namespace
} // namespace tallyfold
