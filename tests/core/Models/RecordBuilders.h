/*
 * Builds TransactionRecord values for tests, filling only amount, fee, optional day, description,
 * side and row index. Each gets a random id and an empty reference.
 */
#pragma once

#include "Models/TransactionRecord.h"

#include <optional>
#include <string>

namespace tallyfold::testing {

// A record with only the fields a test cares about.
inline TransactionRecord record(int64_t amountCents, int64_t feeCents = 0, std::optional<int64_t> day = {},
                                std::string description = {}, SourceSide side = SourceSide::sourceA,
                                int64_t rowIndex = 2) {
    // The day count becomes a Date at midnight, day * 86400 seconds after the epoch. The date text
    // is the day number, or empty when there is no day.
    std::optional<Date> date;
    if (day) {
        date = Date{std::chrono::seconds{*day * 86400}};
    }
    return TransactionRecord(Uuid::random(), rowIndex, side, date, day ? std::to_string(*day) : "", day,
                             amountCents, feeCents, std::move(description), "");
}

} // namespace tallyfold::testing
