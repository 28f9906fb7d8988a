#include "App/ResultSearchIndex.h"

#include "App/ParallelSlices.h"
#include "App/ResultSearch.h"

#include <QMetaObject>
#include <algorithm>

namespace tallyfold {

// One chunk's groups as the search reads them: their lower-cased texts back to
// back, each ended by a NUL so a query cannot match across two of them, and
// per group the end of its texts, its kind and its id.
struct ResultSearchIndex::ChunkEntry {
    std::shared_ptr<const GroupChunk> chunk;
    std::string text;
    std::vector<uint32_t> ends;
    std::vector<MatchKind> kinds;
    std::vector<Uuid> ids;
};

namespace {

using ChunkEntry = ResultSearchIndex::ChunkEntry;

std::shared_ptr<const ChunkEntry> indexChunk(std::shared_ptr<const ResultSearchIndex::GroupChunk> chunk,
                                             const std::string& currencySymbol) {
    auto entry = std::make_shared<ChunkEntry>();
    std::string buffer;
    for (const MatchGroup& group : *chunk) {
        ResultSearch::anySearchText(group, currencySymbol, [&](std::string_view text) {
            entry->text += ResultSearch::lowered(text, buffer);
            entry->text += '\0';
            return false;
        });
        entry->ends.push_back(static_cast<uint32_t>(entry->text.size()));
        entry->kinds.push_back(group.kind);
        entry->ids.push_back(group.id);
    }
    entry->chunk = std::move(chunk);
    return entry;
}

// The groups of one chunk that the tab shows and whose texts hold the query.
void searchEntry(const ChunkEntry& entry, ResultFilterTab tab, std::string_view query,
                 std::vector<const MatchGroup*>& out) {
    const std::string_view text = entry.text;
    std::size_t from = 0;
    while (true) {
        const std::size_t hit = text.find(query, from);
        if (hit == std::string_view::npos) {
            return;
        }
        const auto end = std::upper_bound(entry.ends.begin(), entry.ends.end(), hit);
        const auto group = static_cast<std::size_t>(end - entry.ends.begin());
        if (ResultSearch::tabShows(tab, entry.kinds[group])) {
            out.push_back(&(*entry.chunk)[group]);
        }
        from = *end; // on to the next group's texts
    }
}

} // namespace

ResultSearchIndex::ResultSearchIndex(QObject* parent) : QObject(parent) {}

ResultSearchIndex::~ResultSearchIndex() = default;

void ResultSearchIndex::refresh(const ReconciliationResult* result, const std::string& currencySymbol) {
    if (currencySymbol != currencySymbol_) {
        entries_.clear();
        currencySymbol_ = currencySymbol;
    }
    wanted_.clear();
    std::vector<std::shared_ptr<const GroupChunk>> missing;
    if (result != nullptr) {
        for (std::size_t i = 0; i < result->matches.chunkCount(); ++i) {
            std::shared_ptr<const GroupChunk> chunk = result->matches.chunk(i);
            wanted_.insert(chunk.get());
            if (!entries_.contains(chunk.get())) {
                missing.push_back(std::move(chunk));
            }
        }
    }
    std::erase_if(entries_, [this](const auto& entry) { return !wanted_.contains(entry.first); });
    if (missing.empty()) {
        return;
    }
    worker_.post([this, missing = std::move(missing), symbol = currencySymbol_] {
        auto built = std::make_shared<std::vector<std::shared_ptr<const ChunkEntry>>>(missing.size());
        forEachSlice(missing.size(), [&](std::size_t, std::size_t begin, std::size_t end) {
            for (std::size_t i = begin; i < end; ++i) {
                (*built)[i] = indexChunk(missing[i], symbol);
            }
        });
        QMetaObject::invokeMethod(
            this,
            [this, built, symbol] {
                // A later refresh may have dropped some of these chunks, or
                // changed the symbol; such entries would only keep memory alive.
                if (symbol != currencySymbol_) {
                    return;
                }
                for (auto& entry : *built) {
                    if (wanted_.contains(entry->chunk.get())) {
                        entries_.emplace(entry->chunk.get(), std::move(entry));
                    }
                }
            },
            Qt::QueuedConnection);
    });
}

const ResultSearchIndex::ChunkEntry* ResultSearchIndex::entryFor(const GroupChunk* chunk) const {
    const auto found = entries_.find(chunk);
    return found == entries_.end() ? nullptr : found->second.get();
}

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
    // A NUL in the query could match across two indexed texts.
    const bool usable = currencySymbol == currencySymbol_ && query.find('\0') == std::string::npos;
    const std::size_t chunks = result.matches.chunkCount();
    std::vector<std::vector<const MatchGroup*>> found(sliceCount(chunks));
    forEachSlice(chunks, [&](std::size_t slice, std::size_t begin, std::size_t end) {
        ResultSearch::QueryMatcher matcher(searchQuery);
        std::vector<const MatchGroup*>& out = found[slice];
        for (std::size_t i = begin; i < end; ++i) {
            const std::shared_ptr<const GroupChunk> chunk = result.matches.chunk(i);
            const ChunkEntry* entry = usable ? entryFor(chunk.get()) : nullptr;
            if (entry != nullptr && !query.empty()) {
                searchEntry(*entry, tab, query, out);
                continue;
            }
            for (std::size_t g = 0; g < chunk->size(); ++g) {
                const MatchGroup& group = (*chunk)[g];
                const MatchKind kind = entry != nullptr ? entry->kinds[g] : group.kind;
                if (ResultSearch::tabShows(tab, kind) &&
                    (query.empty() || ResultSearch::groupMatches(group, matcher, currencySymbol))) {
                    out.push_back(&group);
                }
            }
        }
    });
    std::vector<const MatchGroup*> groups;
    std::size_t total = 0;
    for (const auto& slice : found) {
        total += slice.size();
    }
    groups.reserve(total);
    for (const auto& slice : found) {
        groups.insert(groups.end(), slice.begin(), slice.end());
    }
    return groups;
}

const MatchGroup* ResultSearchIndex::findGroup(const ReconciliationResult& result, const Uuid& id) const {
    for (std::size_t i = 0; i < result.matches.chunkCount(); ++i) {
        const std::shared_ptr<const GroupChunk> chunk = result.matches.chunk(i);
        if (const ChunkEntry* entry = entryFor(chunk.get())) {
            const auto found = std::find(entry->ids.begin(), entry->ids.end(), id);
            if (found != entry->ids.end()) {
                return &(*chunk)[static_cast<std::size_t>(found - entry->ids.begin())];
            }
            continue;
        }
        for (const MatchGroup& group : *chunk) {
            if (group.id == id) {
                return &group;
            }
        }
    }
    return nullptr;
}

} // namespace tallyfold
