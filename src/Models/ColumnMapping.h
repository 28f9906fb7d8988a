#pragma once

#include <cstdint>
#include <optional>

namespace tallyfold {

// The columns chosen for one source; each is an index into the parsed table's
// headers. Indices are not checked against any table here: extraction treats an
// index outside a row as an absent column.
struct ColumnMapping {
    std::optional<int64_t> dateColumn = std::nullopt;
    std::optional<int64_t> amountColumn = std::nullopt;
    std::optional<int64_t> descriptionColumn = std::nullopt;
    std::optional<int64_t> referenceColumn = std::nullopt;
    std::optional<int64_t> feeColumn = std::nullopt;
    bool invertAmountSign = false;

    bool isValid() const { return amountColumn.has_value(); }

    friend bool operator==(const ColumnMapping&, const ColumnMapping&) = default;
};

} // namespace tallyfold
