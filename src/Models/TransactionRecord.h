#pragma once

#include "Models/Date.h"
#include "Models/SourceSide.h"
#include "Models/Uuid.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace tallyfold {

// One data row of one side after column mapping.
struct TransactionRecord {
    Uuid id;
    int64_t rowIndex = 0; // the row's line number in its file, as extraction computes it
    SourceSide side = SourceSide::sourceA;
    std::optional<Date> date;         // midnight UTC of the parsed date
    std::string dateString;           // YYYY-MM-DD when the date parsed, else the trimmed cell text
    std::optional<int64_t> dayNumber; // days since 1970-01-01; every date window uses it
    int64_t amountCents = 0;
    int64_t feeCents = 0;
    int64_t netAmountCents = 0; // derived: the amount moved toward zero by |fee|
    std::string description;
    std::string reference;
    std::vector<std::string> normalizedTokens; // derived: tokenize(description)

    TransactionRecord(Uuid id, int64_t rowIndex, SourceSide side, std::optional<Date> date,
                      std::string dateString, std::optional<int64_t> dayNumber, int64_t amountCents,
                      int64_t feeCents, std::string description, std::string reference);

    // Lower-cased runs of letters and numbers, at least two characters long and
    // not a stop word, in order and with repeats.
    static std::vector<std::string> tokenize(std::string_view text);
    static const std::unordered_set<std::string_view>& stopWords();

    friend bool operator==(const TransactionRecord&, const TransactionRecord&) = default;
};

} // namespace tallyfold

template <> struct std::hash<tallyfold::TransactionRecord> {
    std::size_t operator()(const tallyfold::TransactionRecord& record) const noexcept {
        return std::hash<tallyfold::Uuid>{}(record.id);
    }
};
