#pragma once

#include "Models/MatchKind.h"

#include <initializer_list>

namespace tallyfold {

// A set of match kinds, one bit each: which groups a results tab keeps.
class MatchKindSet {
  public:
    constexpr MatchKindSet() = default;
    constexpr MatchKindSet(std::initializer_list<MatchKind> kinds) {
        for (const MatchKind kind : kinds) {
            bits_ |= bit(kind);
        }
    }

    // Every kind, also one added later.
    static constexpr MatchKindSet all() {
        MatchKindSet set;
        for (const MatchKind kind : EnumCases<MatchKind>::all) {
            set.bits_ |= bit(kind);
        }
        return set;
    }

    constexpr bool contains(MatchKind kind) const { return (bits_ & bit(kind)) != 0; }

  private:
    static constexpr unsigned bit(MatchKind kind) { return 1U << static_cast<unsigned>(kind); }

    unsigned bits_ = 0;
};

} // namespace tallyfold
