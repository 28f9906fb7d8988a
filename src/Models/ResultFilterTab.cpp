/*
 * Counts what each results tab lists, reading the tab table so that counts follow the same kinds
 * and sides as the strip and the search.
 */
#include "Models/ResultFilterTab.h"

#include "Models/ReconciliationResult.h"

namespace tallyfold {

std::array<std::size_t, resultFilterTabs.size()> countTabs(const ReconciliationResult& result) {
    // One pass over the groups counts each kind; each tab then adds up its kinds.
    std::array<std::size_t, EnumCases<MatchKind>::all.size()> perKind{};
    for (const MatchGroup& group : result.matches) {
        ++perKind[static_cast<std::size_t>(group.kind)];
    }
    std::array<std::size_t, resultFilterTabs.size()> counts{};
    for (const ResultFilterTabInfo& tab : resultFilterTabs) {
        std::size_t& count = counts[static_cast<std::size_t>(tab.tab)];
        // An unmatched tab takes its side's row count and skips the kind sum.
        if (tab.unmatchedSide) {
            count =
                (*tab.unmatchedSide == SourceSide::sourceA ? result.unmatchedA : result.unmatchedB).size();
            continue;
        }
        // Testing each kind for membership lets a tab add several kinds: with 4 exact and 1 manual
        // group, the 1:1 tab shows 5.
        for (const MatchKind kind : EnumCases<MatchKind>::all) {
            if (tab.kinds.contains(kind)) {
                count += perKind[static_cast<std::size_t>(kind)];
            }
        }
    }
    return counts;
}

} // namespace tallyfold
