/*
 * Speeds up searching a result's match groups by keeping, per chunk of the groups list, one
 * lower-cased text of every searchable field, plus each group's kind and its id sorted for lookup.
 * refresh builds entries for new chunks on a background worker, installs them through a queued
 * call, and drops entries of chunks the result no longer holds. Chunks without an entry fall back
 * to reading their groups directly. filterMatches goes through search, which remembers the last
 * eight queries: a repeated query reuses its hits, and a query containing an earlier one rescans
 * only that one's hits.
 */
#include "App/ResultSearchIndex.h"

#include "App/ResultSearch.h"
#include "Platform/WorkPool.h"

#include <QMetaObject>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace tallyfold {

// One chunk's groups as the search reads them: their lower-cased texts back to
// back, each ended by a NUL so a query cannot match across two of them, and
// per group the end of its texts and its kind; and the groups' ids in order
// with their positions, for finding a group without reading the groups.
struct ResultSearchIndex::ChunkEntry {
    // Holding the chunk keeps it alive, so its address, the key in entries_, cannot be reused by
    // another chunk while the entry exists.
    std::shared_ptr<const GroupChunk> chunk;
    std::string text;
    // ends[g] is one past the NUL ending group g's last text; with texts "ab" and "c" for group 0,
    // text is "ab\0c\0" and ends[0] is 5.
    std::vector<uint32_t> ends;
    std::vector<MatchKind> kinds;
    // Pairs of id and position within the chunk, sorted by id so findGroup can binary-search them.
    std::vector<std::pair<Uuid, uint32_t>> sortedIds;
};

namespace {

using ChunkEntry = ResultSearchIndex::ChunkEntry;

// How many consecutive slices of `count` items are searched side by side.
std::size_t slicesFor(std::size_t count) {
    // Never more slices than items, and never fewer than one: zero items still gives one slice
    // over an empty range.
    return std::clamp<std::size_t>(std::min(count, WorkPool::shared().threadCount()), 1, 8);
}

// Calls work(slice, begin, end) for each of `slices` consecutive slices of
// [0, count) on the shared pool; each slice writes only its own output, which
// the caller joins in slice order.
template <class Work> void forEachSlice(std::size_t count, std::size_t slices, Work work) {
    WorkPool::shared().parallelFor(slices, [&](std::size_t slice) {
        // The bounds spread the remainder: 10 items in 4 slices give [0,2), [2,5), [5,7) and
        // [7,10).
        work(slice, count * slice / slices, count * (slice + 1) / slices);
    });
}

std::shared_ptr<const ChunkEntry> indexChunk(std::shared_ptr<const ResultSearchIndex::GroupChunk> chunk,
                                             const std::string& currencySymbol) {
    auto entry = std::make_shared<ChunkEntry>();
    std::string buffer;
    for (const MatchGroup& group : *chunk) {
        // The visitor always returns false, so every text of the group is appended rather than
        // only those up to the first.
        ResultSearch::anySearchText(group, currencySymbol, [&](std::string_view text) {
            entry->text += ResultSearch::lowered(text, buffer);
            entry->text += '\0';
            return false;
        });
        // Recording where this group's texts stop lets a hit's position be mapped back to the
        // group.
        entry->ends.push_back(static_cast<uint32_t>(entry->text.size()));
        entry->kinds.push_back(group.kind);
        // The position is stored before the sort, so after sorting it still names the group's
        // index in the chunk.
        entry->sortedIds.emplace_back(group.id, static_cast<uint32_t>(entry->sortedIds.size()));
    }
    std::sort(entry->sortedIds.begin(), entry->sortedIds.end());
    entry->chunk = std::move(chunk);
    return entry;
}

// Where `query` first occurs in text[from, to), or `to`.
std::size_t find(const std::string& text, std::size_t from, std::size_t to, const std::string& query) {
    // glibc's memmem skips ahead far better than a search for the first byte.
    const void* found = memmem(text.data() + from, to - from, query.data(), query.size());
    // A miss returns `to`, not npos, so callers compare against the end they passed.
    return found == nullptr ? to : static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
}

// The groups of an indexed chunk whose texts hold the query, by position.
template <class Keep> void searchEntry(const ChunkEntry& entry, const std::string& query, Keep keep) {
    std::size_t from = 0;
    while (from < entry.text.size()) {
        const std::size_t hit = find(entry.text, from, entry.text.size(), query);
        if (hit == entry.text.size()) {
            return;
        }
        // The first end greater than the hit belongs to the group holding it; with ends {5, 9}, a
        // hit at 6 gives group 1.
        const auto end = std::upper_bound(entry.ends.begin(), entry.ends.end(), hit);
        keep(static_cast<std::size_t>(end - entry.ends.begin()));
        // Jumping to that group's end reports each group once, however often the query occurs in
        // its texts.
        from = *end; // on to the next group's texts
    }
}

// Joins the slices' outputs in slice order.
template <class T> std::vector<T> joined(std::vector<std::vector<T>>& slices) {
    // Totals are summed first so the joined vector is allocated once.
    std::size_t total = 0;
    for (const auto& slice : slices) {
        total += slice.size();
    }
    std::vector<T> all;
    all.reserve(total);
    for (auto& slice : slices) {
        all.insert(all.end(), slice.begin(), slice.end());
    }
    return all;
}

} // namespace

ResultSearchIndex::ResultSearchIndex(QObject* parent) : QObject(parent) {}

ResultSearchIndex::~ResultSearchIndex() = default;

void ResultSearchIndex::refresh(const ReconciliationResult* result, const std::string& currencySymbol) {
    // Remembered hits point into the previous result's chunks, so every refresh forgets them.
    recent_.clear();
    searchedChunks_.clear();
    // Entries hold amounts formatted with the symbol, so a new symbol makes all of them stale.
    if (currencySymbol != currencySymbol_) {
        entries_.clear();
        currencySymbol_ = currencySymbol;
    }
    wanted_.clear();
    std::vector<std::shared_ptr<const GroupChunk>> missing;
    if (result != nullptr) {
        for (std::size_t i = 0; i < result->matches.chunkCount(); ++i) {
            std::shared_ptr<const GroupChunk> chunk = result->matches.chunk(i);
            // wanted_ lists every chunk of the current result, so a build finishing later can tell
            // which of its entries are still needed.
            wanted_.insert(chunk.get());
            if (!entries_.contains(chunk.get())) {
                missing.push_back(std::move(chunk));
            }
        }
    }
    // Entries of chunks the new result no longer holds are dropped here, which also releases those
    // chunks.
    std::erase_if(entries_, [this](const auto& entry) { return !wanted_.contains(entry.first); });
    if (missing.empty()) {
        return;
    }
    // The task owns its chunk pointers and a copy of the symbol, so it reads nothing the main
    // thread changes meanwhile.
    worker_.post([this, missing = std::move(missing), symbol = currencySymbol_] {
        auto built = std::make_shared<std::vector<std::shared_ptr<const ChunkEntry>>>(missing.size());
        forEachSlice(missing.size(), slicesFor(missing.size()),
                     [&](std::size_t, std::size_t begin, std::size_t end) {
                         for (std::size_t i = begin; i < end; ++i) {
                             (*built)[i] = indexChunk(missing[i], symbol);
                         }
                     });
        // Installing is posted back as a queued call, so entries_ is changed only on the object's
        // thread, never by the worker.
        QMetaObject::invokeMethod(
            this,
            [this, built, symbol] {
                // A later refresh may have dropped some of these chunks, or
                // changed the symbol; such entries would only keep memory alive.
                if (symbol != currencySymbol_) {
                    return;
                }
                for (auto& entry : *built) {
                    // emplace leaves an entry already present in place, so a duplicate build is
                    // discarded.
                    if (wanted_.contains(entry->chunk.get())) {
                        entries_.emplace(entry->chunk.get(), std::move(entry));
                    }
                }
            },
            Qt::QueuedConnection);
    });
}

// Null until the chunk's entry has been built and installed.
const ResultSearchIndex::ChunkEntry* ResultSearchIndex::entryFor(const GroupChunk* chunk) const {
    const auto found = entries_.find(chunk);
    return found == entries_.end() ? nullptr : found->second.get();
}

// True only when every chunk has an entry; a result with no chunks counts as covered.
bool ResultSearchIndex::covers(const ReconciliationResult& result) const {
    for (std::size_t i = 0; i < result.matches.chunkCount(); ++i) {
        if (entryFor(result.matches.chunk(i).get()) == nullptr) {
            return false;
        }
    }
    return true;
}

std::vector<const MatchGroup*> ResultSearchIndex::filterMatches(const ReconciliationResult& result,
                                                                ResultFilterTab tab,
                                                                std::string_view searchQuery,
                                                                std::string_view currencySymbol) const {
    const std::string query = ResultSearch::normalizedQuery(searchQuery);
    std::vector<const MatchGroup*> groups;
    if (tabInfo(tab).unmatchedSide) {
        return groups;
    }
    // Reads the kind from the index when there is one, else from the group, so unindexed chunks
    // still filter by tab.
    const auto kindOf = [&](const GroupChunk& chunk, const ChunkEntry* entry, std::size_t group) {
        return entry != nullptr ? entry->kinds[group] : chunk[group].kind;
    };
    // An empty query keeps every group the tab shows, in chunk order, without searching.
    if (query.empty()) {
        groups.reserve(result.matches.size());
        for (std::size_t i = 0; i < result.matches.chunkCount(); ++i) {
            const std::shared_ptr<const GroupChunk> chunk = result.matches.chunk(i);
            const ChunkEntry* entry = entryFor(chunk.get());
            for (std::size_t g = 0; g < chunk->size(); ++g) {
                if (ResultSearch::tabShows(tab, kindOf(*chunk, entry, g))) {
                    groups.push_back(&(*chunk)[g]);
                }
            }
        }
        return groups;
    }
    // A NUL in the query could match across two indexed texts; another
    // symbol than the index's reads other amount texts.
    if (currencySymbol != currencySymbol_ || query.find('\0') != std::string::npos) {
        return ResultSearch::filterMatches(result, tab, searchQuery, currencySymbol);
    }
    std::shared_ptr<const GroupChunk> chunk;
    const ChunkEntry* entry = nullptr;
    // SIZE_MAX means no chunk fetched yet; hits arrive in chunk order, so each chunk is fetched
    // once per run of its hits.
    std::size_t chunkIndex = SIZE_MAX;
    // The hits are a reference into recent_, read here before any other search can change it.
    for (const Hit& hit : search(result, query, currencySymbol)) {
        if (hit.chunk != chunkIndex) {
            chunkIndex = hit.chunk;
            chunk = result.matches.chunk(chunkIndex);
            entry = entryFor(chunk.get());
        }
        if (ResultSearch::tabShows(tab, kindOf(*chunk, entry, hit.group))) {
            groups.push_back(&(*chunk)[hit.group]);
        }
    }
    return groups;
}

const std::vector<ResultSearchIndex::Hit>& ResultSearchIndex::search(const ReconciliationResult& result,
                                                                     const std::string& query,
                                                                     std::string_view currencySymbol) const {
    // Remembered hits are valid only for the same chunk pointers in the same order; any other list
    // clears them.
    bool sameChunks = searchedChunks_.size() == result.matches.chunkCount();
    for (std::size_t i = 0; sameChunks && i < searchedChunks_.size(); ++i) {
        sameChunks = searchedChunks_[i] == result.matches.chunk(i);
    }
    if (!sameChunks) {
        recent_.clear();
        searchedChunks_.clear();
        for (std::size_t i = 0; i < result.matches.chunkCount(); ++i) {
            searchedChunks_.push_back(result.matches.chunk(i));
        }
    }
    // The same query again, else the earlier one inside it that kept the fewest groups.
    std::size_t narrowest = recent_.size();
    for (std::size_t i = 0; i < recent_.size(); ++i) {
        if (recent_[i].query == query) {
            narrowest = i;
            break;
        }
        // A text holding this query holds every part of it, so an earlier query inside it matched
        // a superset; after "ab" kept 10 groups, "abc" checks only those 10.
        if (query.find(recent_[i].query) != std::string::npos &&
            (narrowest == recent_.size() || recent_[i].hits.size() < recent_[narrowest].hits.size())) {
            narrowest = i;
        }
    }
    Search latest{query, {}};
    if (narrowest == recent_.size()) {
        latest.hits = scanAll(result, query, currencySymbol);
    } else if (recent_[narrowest].query == query) {
        // The entry is taken out and pushed again below, so a repeated query becomes the newest
        // and is dropped last.
        latest = std::move(recent_[narrowest]);
        recent_.erase(recent_.begin() + static_cast<std::ptrdiff_t>(narrowest));
    } else {
        latest.hits = scanWithin(result, recent_[narrowest].hits, query, currencySymbol);
    }
    constexpr std::size_t remembered = 8;
    // At eight remembered queries the oldest is dropped before the newest is added.
    if (recent_.size() == remembered) {
        recent_.erase(recent_.begin());
    }
    recent_.push_back(std::move(latest));
    // The reference stays valid only until the next search changes recent_.
    return recent_.back().hits;
}

std::vector<ResultSearchIndex::Hit> ResultSearchIndex::scanAll(const ReconciliationResult& result,
                                                               const std::string& query,
                                                               std::string_view currencySymbol) const {
    const std::size_t chunks = result.matches.chunkCount();
    // One output vector per slice, so slices never write to shared storage.
    std::vector<std::vector<Hit>> found(slicesFor(chunks));
    forEachSlice(chunks, found.size(), [&](std::size_t slice, std::size_t begin, std::size_t end) {
        // Each slice needs its own matcher, since a matcher keeps a buffer it writes while
        // matching.
        ResultSearch::QueryMatcher matcher(query);
        std::vector<Hit>& out = found[slice];
        for (std::size_t i = begin; i < end; ++i) {
            const std::shared_ptr<const GroupChunk> chunk = result.matches.chunk(i);
            const auto keep = [&](std::size_t group) {
                out.push_back({static_cast<uint32_t>(i), static_cast<uint32_t>(group)});
            };
            // An indexed chunk is searched in one pass over its text; an unindexed one is read
            // group by group.
            if (const ChunkEntry* entry = entryFor(chunk.get())) {
                searchEntry(*entry, query, keep);
                continue;
            }
            for (std::size_t g = 0; g < chunk->size(); ++g) {
                if (ResultSearch::groupMatches((*chunk)[g], matcher, currencySymbol)) {
                    keep(g);
                }
            }
        }
    });
    // Slices cover consecutive chunks and are joined in slice order, so the hits stay in chunk and
    // group order.
    return joined(found);
}

std::vector<ResultSearchIndex::Hit> ResultSearchIndex::scanWithin(const ReconciliationResult& result,
                                                                  const std::vector<Hit>& candidates,
                                                                  const std::string& query,
                                                                  std::string_view currencySymbol) const {
    // Each slice takes whole runs of one chunk's candidates.
    std::vector<std::size_t> runStarts;
    // Candidates are in chunk order, so each chunk's candidates form one run; runStarts marks
    // where each run begins.
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (i == 0 || candidates[i].chunk != candidates[i - 1].chunk) {
            runStarts.push_back(i);
        }
    }
    runStarts.push_back(candidates.size());
    // No candidates give no runs, and the result is empty.
    const std::size_t runs = runStarts.size() - 1;
    std::vector<std::vector<Hit>> found(slicesFor(runs));
    forEachSlice(runs, found.size(), [&](std::size_t slice, std::size_t begin, std::size_t end) {
        ResultSearch::QueryMatcher matcher(query);
        std::vector<Hit>& out = found[slice];
        for (std::size_t run = begin; run < end; ++run) {
            const auto first = candidates.begin() + static_cast<std::ptrdiff_t>(runStarts[run]);
            const auto last = candidates.begin() + static_cast<std::ptrdiff_t>(runStarts[run + 1]);
            const std::shared_ptr<const GroupChunk> chunk = result.matches.chunk(first->chunk);
            const ChunkEntry* entry = entryFor(chunk.get());
            if (entry == nullptr) {
                std::copy_if(first, last, std::back_inserter(out), [&](const Hit& candidate) {
                    return ResultSearch::groupMatches((*chunk)[candidate.group], matcher, currencySymbol);
                });
                continue;
            }
            // Where many of the chunk's groups are candidates, one pass over its
            // text costs less than a search per group; the hits, in order, are
            // then matched against the candidates.
            if (static_cast<std::size_t>(last - first) * 4 >= chunk->size()) {
                auto next = first;
                searchEntry(*entry, query, [&](std::size_t group) {
                    // Hits and candidates are both in ascending group order, so one forward walk
                    // pairs them.
                    while (next != last && next->group < group) {
                        ++next;
                    }
                    if (next != last && next->group == group) {
                        out.push_back(*next);
                    }
                });
                continue;
            }
            std::copy_if(first, last, std::back_inserter(out), [&](const Hit& candidate) {
                // Only the candidate's own span is searched, from the previous group's end to its
                // own.
                const std::size_t from = candidate.group == 0 ? 0 : entry->ends[candidate.group - 1];
                const std::size_t to = entry->ends[candidate.group];
                return find(entry->text, from, to, query) != to;
            });
        }
    });
    return joined(found);
}

const MatchGroup* ResultSearchIndex::findGroup(const ReconciliationResult& result, const Uuid& id) const {
    for (std::size_t i = 0; i < result.matches.chunkCount(); ++i) {
        const std::shared_ptr<const GroupChunk> chunk = result.matches.chunk(i);
        if (const ChunkEntry* entry = entryFor(chunk.get())) {
            // The ids are sorted, so a binary search finds the id or the place it would take.
            const auto found =
                std::lower_bound(entry->sortedIds.begin(), entry->sortedIds.end(), id,
                                 [](const auto& item, const Uuid& wanted) { return item.first < wanted; });
            if (found != entry->sortedIds.end() && found->first == id) {
                return &(*chunk)[found->second];
            }
            // An indexed chunk without the id is skipped without reading its groups.
            continue;
        }
        // Chunks without an entry are scanned group by group.
        for (const MatchGroup& group : *chunk) {
            if (group.id == id) {
                return &group;
            }
        }
    }
    // Null when no chunk holds the id.
    return nullptr;
}

} // namespace tallyfold
