#pragma once

#include "Engines/Reconciliation/AmountRunTable.h"
#include "Engines/Reconciliation/PairScoring.h"
#include "Models/SaturatingMath.h"
#include "Models/TransactionRecord.h"
#include "Platform/WorkPool.h"

#include <algorithm>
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

    // Calls visit(entry) for the rows of at() whose reference may equal one
    // with the ASCII key `reference`: those whose keys hash alike, and those
    // with non-ASCII references, whose case folding a key cannot judge.
    // Thousands of rows may share an amount (a plan price) while one or two
    // share a reference too. In no set order.
    template <class Visit>
    void visitMaybeEqualReferences(int64_t amount, std::optional<int64_t> day, int64_t tolerance,
                                   const ReferenceKey& reference, Visit visit) const {
        const AmountRunTable::Run* run = referenceRuns_.find(amount);
        if (run == nullptr) {
            return;
        }
        const auto first = byReference_.begin() + static_cast<std::ptrdiff_t>(run->begin);
        const auto last = byReference_.begin() + static_cast<std::ptrdiff_t>(run->end);
        for (const uint64_t key : {reference.foldedHash, unknownFolding}) {
            const auto [from, to] = std::equal_range(first, last, ReferenceSlot{amount, key, 0}, slotBefore);
            for (auto slot = from; slot != to; ++slot) {
                const Entry& entry = entries_[slot->entry];
                if (withinWindow(day, entry.day, tolerance)) {
                    visit(entry);
                }
            }
            if (key == unknownFolding) {
                break;
            }
        }
    }

  private:
    static constexpr std::size_t rowsPerPiece = 16384;

    // An entry of the rows of one amount, filed under its reference's key.
    struct ReferenceSlot {
        int64_t amount;
        uint64_t key; // the folded hash of an ASCII reference; unknownFolding for any other
        std::size_t entry;
    };
    static constexpr uint64_t unknownFolding = 0;

    // The window at() applies: an undated row on either side always passes.
    static bool withinWindow(std::optional<int64_t> day, std::optional<int64_t> entryDay, int64_t tolerance) {
        return !day || !entryDay ||
               (*entryDay >= subSaturating(*day, tolerance) && *entryDay <= addSaturating(*day, tolerance));
    }

    static bool slotBefore(const ReferenceSlot& x, const ReferenceSlot& y) {
        return x.amount != y.amount ? x.amount < y.amount : x.key < y.key;
    }

    std::vector<Entry> entries_;
    AmountRunTable runs_;
    std::vector<ReferenceSlot> byReference_; // the entries with a reference, by amount and key
    AmountRunTable referenceRuns_;           // each amount's slots in byReference_
};

} // namespace tallyfold::reconciliation
