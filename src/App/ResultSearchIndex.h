#pragma once

#include "App/SerialWorker.h"
#include "Models/MatchGroup.h"
#include "Models/ReconciliationResult.h"
#include "Models/ResultFilterTab.h"

#include <QObject>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace tallyfold {

// The results search over a large result without lower-casing every text at
// each keystroke: each chunk of the result's group list gets its search texts
// lower-cased once, on a background thread, and a query is then a plain
// substring scan of them. Entries are keyed by the chunk they describe and
// hold it, so a chunk never changes under its entry: a review edit clones the
// chunks it touches, and only those wait for the index again. Until then
// they, and everything when the symbol or the query does not suit the index,
// go through the plain predicate, which gives the same answers.
class ResultSearchIndex : public QObject {
    Q_OBJECT

  public:
    explicit ResultSearchIndex(QObject* parent = nullptr);
    ~ResultSearchIndex() override;

    // Drops the entries of chunks that `result` no longer holds and starts
    // indexing those it holds without one. A new currency symbol drops every
    // entry: the B totals are indexed as the screen formats them.
    void refresh(const ReconciliationResult* result, const std::string& currencySymbol);

    // ResultSearch::filterMatches, using the entries there are.
    std::vector<const MatchGroup*> filterMatches(const ReconciliationResult& result, ResultFilterTab tab,
                                                 std::string_view searchQuery,
                                                 std::string_view currencySymbol) const;
    // The group with this id, or null.
    const MatchGroup* findGroup(const ReconciliationResult& result, const Uuid& id) const;

    // Whether every chunk of `result` has its entry.
    bool covers(const ReconciliationResult& result) const;
    // Waits for the indexing started so far; its entries arrive through the event loop.
    void waitForIdle() { worker_.waitForIdle(); }

  public:
    using GroupChunk = CowList<MatchGroup>::Chunk;
    struct ChunkEntry;

  private:
    // A group by its place in the result's list: chunk, then position in it.
    struct Hit {
        uint32_t chunk;
        uint32_t group;
    };
    // The groups of every kind whose texts hold `query`, in list order.
    struct Search {
        std::string query;
        std::vector<Hit> hits;
    };

    const ChunkEntry* entryFor(const GroupChunk* chunk) const;
    const std::vector<Hit>& search(const ReconciliationResult& result, const std::string& query,
                                   std::string_view currencySymbol) const;
    std::vector<Hit> scanAll(const ReconciliationResult& result, const std::string& query,
                             std::string_view currencySymbol) const;
    std::vector<Hit> scanWithin(const ReconciliationResult& result, const std::vector<Hit>& candidates,
                                const std::string& query, std::string_view currencySymbol) const;

    // The latest searches over the result whose chunks are `searchedChunks_`
    // (held, so they neither change nor give their addresses to others): a
    // query that contains one of theirs can only keep groups it kept, so
    // typing a word reads the whole result only for its first letters.
    mutable std::vector<Search> recent_;
    mutable std::vector<std::shared_ptr<const GroupChunk>> searchedChunks_;

    std::unordered_map<const GroupChunk*, std::shared_ptr<const ChunkEntry>> entries_;
    std::unordered_set<const GroupChunk*> wanted_; // the chunks of the result last refreshed
    std::string currencySymbol_;
    SerialWorker worker_; // last: destroyed first, so no job outlives the index
};

} // namespace tallyfold
