#pragma once

#include "Models/Date.h"
#include "Models/RecordText.h"
#include "Models/SourceSide.h"
#include "Models/Uuid.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace tallyfold {

// One data row of one side after column mapping.
//
// The texts are views into a store the record shares (see RecordTextStore):
// copying or moving a record copies the views and a share of the store, so
// they stay valid wherever the record goes. A text is changed only by making
// a new record.
struct TransactionRecord {
    Uuid id;
    int64_t rowIndex = 0; // the row's line number in its file, as extraction computes it
    SourceSide side = SourceSide::sourceA;
    std::optional<Date> date;         // midnight UTC of the parsed date
    RecordText dateString;            // YYYY-MM-DD when the date parsed, else the trimmed cell text
    std::optional<int64_t> dayNumber; // days since 1970-01-01; every date window uses it
    int64_t amountCents = 0;
    int64_t feeCents = 0;
    int64_t netAmountCents = 0; // derived: the amount moved toward zero by |fee|
    RecordText description;
    RecordText reference;
    RecordTokens normalizedTokens; // derived: tokenize(description)

    TransactionRecord() = default; // no texts, the nil id
    // Copies the texts into a small store of the record's own.
    TransactionRecord(Uuid id, int64_t rowIndex, SourceSide side, std::optional<Date> date,
                      std::string_view dateString, std::optional<int64_t> dayNumber, int64_t amountCents,
                      int64_t feeCents, std::string_view description, std::string_view reference);
    // Texts that already lie in `texts`, the tokens among them (see appendTokens).
    TransactionRecord(Uuid id, int64_t rowIndex, SourceSide side, std::optional<Date> date,
                      RecordText dateString, std::optional<int64_t> dayNumber, int64_t amountCents,
                      int64_t feeCents, RecordText description, RecordText reference,
                      RecordTokens normalizedTokens, std::shared_ptr<const RecordTextStore> texts);

    // Lower-cased runs of letters and numbers, at least two characters long and
    // not a stop word, in order and with repeats.
    static std::vector<std::string> tokenize(std::string_view text);
    // The same tokens appended to `joined`, each followed by a NUL byte: the
    // form RecordTokens reads.
    static void appendTokens(std::string_view text, std::string& joined);
    static const std::unordered_set<std::string_view>& stopWords();

    // Records are equal by their values; where their texts are stored plays no part.
    friend bool operator==(const TransactionRecord& a, const TransactionRecord& b);

  private:
    std::shared_ptr<const RecordTextStore> texts_;
};

} // namespace tallyfold

template <> struct std::hash<tallyfold::TransactionRecord> {
    std::size_t operator()(const tallyfold::TransactionRecord& record) const noexcept {
        return std::hash<tallyfold::Uuid>{}(record.id);
    }
};
