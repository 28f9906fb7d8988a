#pragma once

#include "Engines/Reconciliation/ReconciliationEngine.h"
#include "Models/TransactionRecord.h"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace tallyfold::testing {

// One row as an engine test describes it; the rest of the record is filler.
struct Row {
    int64_t amountCents;
    std::optional<int64_t> day;
    int64_t feeCents;
    std::string reference;
    std::string description;

    Row(int64_t amount, std::optional<int64_t> onDay, int64_t fee = 0, std::string referenceText = {},
        std::string descriptionText = {})
        : amountCents(amount), day(onDay), feeCents(fee), reference(std::move(referenceText)),
          description(std::move(descriptionText)) {}
};

// Records in the given order, row indexes counting from 2 like lines below a header.
inline std::vector<TransactionRecord> rows(SourceSide side, const std::vector<Row>& specs) {
    std::vector<TransactionRecord> out;
    for (std::size_t i = 0; i < specs.size(); ++i) {
        const Row& s = specs[i];
        std::optional<Date> date;
        // The engine reads only day numbers; days beyond any calendar keep no date.
        if (s.day && *s.day > -1'000'000'000 && *s.day < 1'000'000'000) {
            date = Date{std::chrono::seconds{*s.day * 86400}};
        }
        out.emplace_back(Uuid::random(), static_cast<int64_t>(i) + 2, side, date,
                         s.day ? std::to_string(*s.day) : "", s.day, s.amountCents, s.feeCents, s.description,
                         s.reference);
    }
    return out;
}

inline std::vector<TransactionRecord> rowsA(const std::vector<Row>& specs) {
    return rows(SourceSide::sourceA, specs);
}
inline std::vector<TransactionRecord> rowsB(const std::vector<Row>& specs) {
    return rows(SourceSide::sourceB, specs);
}

// Rules with only exact matching on, fee adjustment off; tests switch on what they exercise.
inline MatchingRules exactOnlyRules() {
    MatchingRules rules;
    rules.includeFeeAdjustment = false;
    rules.enableOneToNBatching = false;
    rules.enableFuzzyReview = false;
    return rules;
}

// The row indexes of a group's sides, for compact expectations.
template <typename Records> std::vector<int64_t> rowIndexes(const Records& records) {
    std::vector<int64_t> out;
    for (const TransactionRecord& r : records) {
        out.push_back(r.rowIndex);
    }
    return out;
}

// A group reduced to what engine tests check: the row indexes of both sides,
// the kind, the confidence and the reasons.
struct Link {
    MatchKind kind;
    std::vector<int64_t> a;
    std::vector<int64_t> b;
    double confidence;
    std::vector<std::string> reasons;

    friend bool operator==(const Link&, const Link&) = default;
    friend void PrintTo(const Link& link, std::ostream* out) {
        *out << rawValue(link.kind) << " A{";
        for (const int64_t i : link.a) {
            *out << i << ' ';
        }
        *out << "} B{";
        for (const int64_t i : link.b) {
            *out << i << ' ';
        }
        *out << "} " << link.confidence;
        for (const std::string& reason : link.reasons) {
            *out << " \"" << reason << '"';
        }
    }
};

inline std::vector<Link> links(const ReconciliationResult& result) {
    std::vector<Link> out;
    for (const MatchGroup& group : result.matches) {
        out.push_back({group.kind, rowIndexes(group.sourceARows), rowIndexes(group.sourceBRows),
                       group.confidence, group.reasons});
    }
    return out;
}

inline ReconciliationResult reconcile(const std::vector<TransactionRecord>& a,
                                      const std::vector<TransactionRecord>& b, const MatchingRules& rules) {
    return ReconciliationEngine::shared().reconcile(a, b, rules);
}

// Reconciles the rows and compares the groups made with the expected ones.
inline void expectLinks(const char* name, const std::vector<Row>& a, const std::vector<Row>& b,
                        const MatchingRules& rules, const std::vector<Link>& expected) {
    EXPECT_EQ(links(reconcile(rowsA(a), rowsB(b), rules)), expected) << name;
}

} // namespace tallyfold::testing
