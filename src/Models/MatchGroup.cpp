/*
 * Builds a match group's derived totals once, at construction, from the Source A and Source B rows
 * it is given. The other members turn those rows into display text: a count ratio, a leading date
 * and a one-line summary.
 */
#include "Models/MatchGroup.h"

#include "Models/SaturatingMath.h"

#include <algorithm>

namespace tallyfold {

MatchGroup::MatchGroup(Uuid groupId, MatchKind groupKind, MatchStatus groupStatus,
                       std::vector<TransactionRecord> rowsA, std::vector<TransactionRecord> rowsB,
                       bool useNetForVariance, double groupConfidence, std::vector<std::string> groupReasons)
    : id(groupId), kind(groupKind), status(groupStatus), sourceARows(std::move(rowsA)),
      sourceBRows(std::move(rowsB)), confidence(groupConfidence), reasons(std::move(groupReasons)) {
    // Only rows that have a dayNumber count toward the spread. With no dated row on either side,
    // the spread stays 0.
    std::optional<int64_t> earliest;
    std::optional<int64_t> latest;
    auto noteDay = [&](const TransactionRecord& row) {
        if (row.dayNumber) {
            // value_or seeds the minimum and the maximum with the first dated row's own day.
            earliest = std::min(earliest.value_or(*row.dayNumber), *row.dayNumber);
            latest = std::max(latest.value_or(*row.dayNumber), *row.dayNumber);
        }
    };
    // Reads the members, since the constructor parameters have already been moved into them.
    for (const TransactionRecord& row : this->sourceARows) {
        totalAGrossCents = addSaturating(totalAGrossCents, row.amountCents);
        totalANetCents = addSaturating(totalANetCents, row.netAmountCents);
        // Fees are summed as magnitudes, so a fee of -150 and a fee of 150 both add 150.
        totalFeesCents = addSaturating(totalFeesCents, absSaturating(row.feeCents));
        noteDay(row);
    }
    for (const TransactionRecord& row : this->sourceBRows) {
        totalBCents = addSaturating(totalBCents, row.amountCents);
        noteDay(row);
    }
    // Example: A gross 10000, A net 9700 and B 9700 give a variance of 0 against net and 300
    // against gross.
    varianceCents = subSaturating(useNetForVariance ? totalANetCents : totalAGrossCents, totalBCents);
    dateSpreadDays = earliest ? subSaturating(*latest, *earliest) : 0;
}

std::string MatchGroup::ratioBadge() const {
    return std::to_string(sourceARows.size()) + ":" + std::to_string(sourceBRows.size());
}

std::string MatchGroup::primaryDateString() const {
    if (!sourceARows.empty()) {
        return sourceARows.front().dateString.str();
    }
    if (!sourceBRows.empty()) {
        return sourceBRows.front().dateString.str();
    }
    return "\u2014";
}

// A one-to-one pair takes A's description, or B's when A's is empty. One A to several B reads
// "Batch → 3 items" when A has no description, and several A to one B uses "Payout" likewise. Any
// other count, zero included, gives "2 A ↔ 3 B".
std::string MatchGroup::summaryDescription() const {
    const std::size_t a = sourceARows.size();
    const std::size_t b = sourceBRows.size();
    if (a == 1 && b == 1) {
        return (sourceARows.front().description.empty() ? sourceBRows.front().description
                                                        : sourceARows.front().description)
            .str();
    }
    if (a == 1 && b >= 2) {
        const RecordText& text = sourceARows.front().description;
        return (text.empty() ? std::string("Batch") : text.str()) + " \u2192 " + std::to_string(b) + " items";
    }
    if (a >= 2 && b == 1) {
        const RecordText& text = sourceBRows.front().description;
        return std::to_string(a) + " items \u2192 " + (text.empty() ? std::string("Payout") : text.str());
    }
    return std::to_string(a) + " A \u2194 " + std::to_string(b) + " B";
}

} // namespace tallyfold
