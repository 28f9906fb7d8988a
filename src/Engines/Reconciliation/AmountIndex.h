#pragma once

#include "Engines/Reconciliation/AmountRunTable.h"
#include "Engines/Reconciliation/PairScoring.h"
#include "Models/TransactionRecord.h"
#include "Platform/WorkPool.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tallyfold::reconciliation {

// The B rows of each amount, found with one hash lookup: the undated ones, then
// the dated ones by day, so that an A row reads only the rows of its date
// window even when thousands of rows share its amount. Each entry carries
// what scoring a candidate reads first, so that a scan over many rows of one
// amount touches records only for the few whose references may relate.
class AmountIndex {
  public:
    struct Entry {
        std::size_t position;
        std::optional<int64_t> day;
        ReferenceKey reference;
    };
    struct Candidates {
        std::span<const Entry> undated;
        std::span<const Entry> dated;
    };

    // Built on the pool: the keys and their entries piece by piece, the keys
    // sorted piece by piece and merged in pairs.
    AmountIndex(const std::vector<TransactionRecord>& rows, WorkPool& pool);

    // The rows with `amount` that pass the date window of a row on `day`: an
    // undated row on either side always passes.
    Candidates at(int64_t amount, std::optional<int64_t> day, int64_t tolerance) const;

  private:
    static constexpr std::size_t rowsPerPiece = 16384;

    std::vector<Entry> entries_;
    AmountRunTable runs_;
};

} // namespace tallyfold::reconciliation
