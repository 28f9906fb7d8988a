/*
 * Builds engine inputs and export results from one FuzzInput stream. Both public builders go
 * through records and fuzzedRecord, and differ only in whether texts may be long. fuzzedResult
 * draws the groups first, then the unmatched lists, then the run figures. Record loops stop once
 * the input runs out, so a short input gives a small result rather than many all-zero rows.
 */
#include "FuzzedRecords.h"

#include "Engines/CSV/DirtyCSVParser.h"
#include "Models/Uuid.h"

#include <array>
#include <limits>
#include <string>

namespace tallyfold::fuzzing {
namespace {

constexpr int64_t kFirstDay = 20'500; // 2026-02-17

int64_t fuzzedAmount(FuzzInput& input) {
    // Four shapes of amount: whole units in [-3, 3], small cent values, multiples of 50 up to
    // 3'000, and huge values up to plus or minus one trillion cents.
    switch (input.inRange(0, 3)) {
    case 0:
        return input.inRange(-3, 3) * 100;
    case 1:
        return input.inRange(-2'000, 2'000);
    case 2:
        return input.inRange(0, 60) * 50;
    default:
        return input.inRange(-1'000, 1'000) * 1'000'000'000;
    }
}

TransactionRecord fuzzedRecord(FuzzInput& input, SourceSide side, int64_t rowIndex, bool allowLongTexts) {
    std::optional<int64_t> day;
    std::optional<Date> date;
    std::string dateString;
    // Five draws out of six give a real day. A draw of 0, which is also what an exhausted input
    // gives, leaves date and day empty and puts a hostile text in dateString.
    if (input.inRange(0, 5) != 0) {
        day = kFirstDay + input.inRange(0, 20);
        // Day number times 86'400 seconds is that day's midnight, so date and day agree.
        date = Date{std::chrono::seconds{*day * 86'400}};
        dateString = DirtyCSVParser::formatDayNumber(*day);
    } else {
        dateString = input.hostileText(allowLongTexts);
    }
    const int64_t amount = fuzzedAmount(input);
    const int64_t fee = input.flag() ? input.inRange(-300, 300) : 0;
    // References include the empty one and two that differ only in case.
    static constexpr std::array<const char*, 4> kReferences = {"", "ch_1", "CH_1", "po_7"};
    std::string reference =
        input.flag() ? input.hostileText(false) : kReferences[static_cast<std::size_t>(input.inRange(0, 3))];
    return TransactionRecord(Uuid::random(), rowIndex, side, date, std::move(dateString), day, amount, fee,
                             input.hostileText(allowLongTexts), std::move(reference));
}

std::vector<TransactionRecord> records(FuzzInput& input, SourceSide side, std::size_t maxCount,
                                       bool allowLongTexts) {
    // The first row gets index 2, the second 3, and so on.
    const auto count = static_cast<std::size_t>(input.inRange(0, static_cast<int64_t>(maxCount)));
    std::vector<TransactionRecord> out;
    for (std::size_t i = 0; i < count && !input.exhausted(); ++i) {
        out.push_back(fuzzedRecord(input, side, static_cast<int64_t>(i) + 2, allowLongTexts));
    }
    return out;
}

double fuzzedConfidence(FuzzInput& input) {
    static constexpr std::array<double, 6> kOdd = {std::numeric_limits<double>::quiet_NaN(),
                                                   std::numeric_limits<double>::infinity(),
                                                   -std::numeric_limits<double>::infinity(),
                                                   1e300,
                                                   -0.005,
                                                   0.875};
    // Half the draws give a value that is not a probability (NaN, an infinity, 1e300 or -0.005).
    // The other half give thousandths in [0, 1].
    return input.flag() ? kOdd[static_cast<std::size_t>(input.inRange(0, 5))]
                        : static_cast<double>(input.inRange(0, 1000)) / 1000;
}

} // namespace

std::vector<TransactionRecord> fuzzedRecords(FuzzInput& input, SourceSide side, std::size_t maxCount) {
    return records(input, side, maxCount, false);
}

MatchingRules fuzzedRules(FuzzInput& input) {
    MatchingRules rules;
    // Ranges reach past sensible values on purpose. For example, tolerances can be negative and
    // minFuzzyConfidence runs from -0.10 to 1.10.
    rules.dateToleranceDays = input.inRange(-2, 9);
    rules.amountToleranceCents = input.inRange(-5, 120);
    rules.enableOneToNBatching = input.inRange(0, 3) != 0;
    rules.maxBatchSize = input.inRange(0, 12);
    rules.batchTimeoutMs = input.inRange(0, 20);
    rules.includeFeeAdjustment = input.flag();
    rules.enableFuzzyReview = input.inRange(0, 3) != 0;
    rules.fuzzyDateWindowDays = input.inRange(-3, 20);
    rules.fuzzyAmountToleranceCents = input.inRange(-100, 1'000);
    rules.minFuzzyConfidence = static_cast<double>(input.inRange(-10, 110)) / 100;
    return rules;
}

ReconciliationResult fuzzedResult(FuzzInput& input) {
    ReconciliationResult result;
    std::vector<MatchGroup> groups;
    const int64_t groupCount = input.inRange(0, 6);
    for (int64_t i = 0; i < groupCount && !input.exhausted(); ++i) {
        // Kind and status are cast from raw draws in 0 to 3.
        const auto kind = static_cast<MatchKind>(input.inRange(0, 3));
        const auto status = static_cast<MatchStatus>(input.inRange(0, 3));
        // Either side of a group may be empty, so a group can hold no rows at all.
        std::vector<TransactionRecord> rowsA = records(input, SourceSide::sourceA, 3, true);
        std::vector<TransactionRecord> rowsB = records(input, SourceSide::sourceB, 3, true);
        std::vector<std::string> reasons;
        for (int64_t k = input.inRange(0, 3); k > 0; --k) {
            reasons.push_back(input.hostileText(true));
        }
        groups.emplace_back(Uuid::random(), kind, status, std::move(rowsA), std::move(rowsB), input.flag(),
                            fuzzedConfidence(input), std::move(reasons));
    }
    // Moves the groups into whatever container type matches holds.
    result.matches = decltype(result.matches)(std::move(groups));
    result.unmatchedA = decltype(result.unmatchedA)(records(input, SourceSide::sourceA, 4, true));
    result.unmatchedB = decltype(result.unmatchedB)(records(input, SourceSide::sourceB, 4, true));
    // Odd confidences also make odd durations, such as NaN or infinity times 1e4.
    result.durationMs = fuzzedConfidence(input) * 1e4;
    result.subsetSumTimeouts = input.inRange(-2, 3);
    result.sourceARowCount = input.inRange(0, 20);
    result.sourceBRowCount = input.inRange(0, 20);
    return result;
}

} // namespace tallyfold::fuzzing
