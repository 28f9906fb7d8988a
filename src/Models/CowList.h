#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace tallyfold {

// A list of values stored in chunks that copies of the list share. Copying a
// list copies only the chunk pointers; a change clones just the chunk it
// touches when another copy still shares it. A result of a million rows can so
// be kept forty times on an undo stack at the cost of one.
//
// Only the thread that owns a list changes it; copies may be read on other
// threads.
template <class T> class CowList {
    static constexpr std::size_t kChunkSize = 512;

  public:
    using Chunk = std::vector<T>;

    class const_iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        const_iterator() = default;
        reference operator*() const { return (*list_->chunks_[chunk_])[offset_]; }
        pointer operator->() const { return &**this; }
        const_iterator& operator++() {
            if (++offset_ == list_->chunks_[chunk_]->size()) {
                ++chunk_;
                offset_ = 0;
            }
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) {
            return a.chunk_ == b.chunk_ && a.offset_ == b.offset_;
        }

      private:
        friend class CowList;
        const_iterator(const CowList* list, std::size_t chunk) : list_(list), chunk_(chunk) {}
        const CowList* list_ = nullptr;
        std::size_t chunk_ = 0;
        std::size_t offset_ = 0;
    };
    using iterator = const_iterator;
    using value_type = T;

    CowList() = default;
    CowList(std::vector<T> items) { // NOLINT: a vector converts implicitly
        for (auto& item : items) {
            push_back(std::move(item));
        }
    }
    CowList(std::initializer_list<T> items) : CowList(std::vector<T>(items)) {}

    std::size_t size() const { return ends_.empty() ? 0 : ends_.back(); }
    bool empty() const { return size() == 0; }

    const T& operator[](std::size_t index) const {
        const auto [chunk, offset] = locate(index);
        return (*chunks_[chunk])[offset];
    }
    const T& front() const { return (*this)[0]; }
    const T& back() const { return chunks_.back()->back(); }

    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, chunks_.size()); }

    void push_back(T value) {
        if (chunks_.empty() || chunks_.back()->size() >= kChunkSize) {
            chunks_.push_back(std::make_shared<Chunk>());
            chunks_.back()->reserve(kChunkSize);
            ends_.push_back(size());
        }
        writable(chunks_.size() - 1).push_back(std::move(value));
        ++ends_.back();
    }
    template <class... Args> void emplace_back(Args&&... args) { push_back(T(std::forward<Args>(args)...)); }

    // Changes one element in place; `change` receives a mutable reference.
    template <class Change> void update(std::size_t index, Change&& change) {
        const auto [chunk, offset] = locate(index);
        change(writable(chunk)[offset]);
    }

    void insert(std::size_t index, T value) {
        if (index >= size()) {
            push_back(std::move(value));
            return;
        }
        const auto [chunk, offset] = locate(index);
        Chunk& items = writable(chunk);
        items.insert(items.begin() + static_cast<std::ptrdiff_t>(offset), std::move(value));
        if (items.size() >= 2 * kChunkSize) {
            auto tail = std::make_shared<Chunk>(std::make_move_iterator(items.begin() + kChunkSize),
                                                std::make_move_iterator(items.end()));
            items.erase(items.begin() + kChunkSize, items.end()); // resize would need a default constructor
            chunks_.insert(chunks_.begin() + static_cast<std::ptrdiff_t>(chunk) + 1, std::move(tail));
        }
        recomputeEnds(chunk);
    }

    void erase(std::size_t index) {
        const auto [chunk, offset] = locate(index);
        Chunk& items = writable(chunk);
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(offset));
        dropIfEmpty(chunk);
        recomputeEnds(chunk);
    }

    // Removes every element for which `remove` is true; chunks without such an
    // element stay shared. Returns the number removed.
    template <class Predicate> std::size_t eraseIf(Predicate remove) {
        const std::size_t before = size();
        for (std::size_t chunk = chunks_.size(); chunk-- > 0;) {
            if (std::none_of(chunks_[chunk]->begin(), chunks_[chunk]->end(), remove)) {
                continue;
            }
            Chunk& items = writable(chunk);
            items.erase(std::remove_if(items.begin(), items.end(), remove), items.end());
            dropIfEmpty(chunk);
        }
        recomputeEnds(0);
        return before - size();
    }

    std::vector<T> toVector() const { return std::vector<T>(begin(), end()); }

    // The chunks in list order, for data kept per chunk beside the list. A
    // chunk that another holder shares is never changed in place, so data
    // derived from a held chunk stays true for it.
    std::size_t chunkCount() const { return chunks_.size(); }
    std::shared_ptr<const Chunk> chunk(std::size_t index) const { return chunks_[index]; }

    // Chunks that both lists share are equal without a look inside, so comparing
    // a list with an undo snapshot of itself costs only the changed chunks.
    friend bool operator==(const CowList& a, const CowList& b) {
        if (a.ends_ == b.ends_) {
            for (std::size_t i = 0; i < a.chunks_.size(); ++i) {
                if (a.chunks_[i] != b.chunks_[i] && *a.chunks_[i] != *b.chunks_[i]) {
                    return false;
                }
            }
            return true;
        }
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
    }

  private:
    std::pair<std::size_t, std::size_t> locate(std::size_t index) const {
        const auto it = std::upper_bound(ends_.begin(), ends_.end(), index);
        const auto chunk = static_cast<std::size_t>(it - ends_.begin());
        return {chunk, index - (chunk == 0 ? 0 : ends_[chunk - 1])};
    }

    // The chunk, cloned first when another list still shares it.
    Chunk& writable(std::size_t chunk) {
        if (chunks_[chunk].use_count() > 1) {
            chunks_[chunk] = std::make_shared<Chunk>(*chunks_[chunk]);
        }
        return *chunks_[chunk];
    }

    void dropIfEmpty(std::size_t chunk) {
        if (chunks_[chunk]->empty()) {
            chunks_.erase(chunks_.begin() + static_cast<std::ptrdiff_t>(chunk));
        }
    }

    void recomputeEnds(std::size_t fromChunk) {
        ends_.resize(chunks_.size());
        std::size_t end = fromChunk == 0 ? 0 : ends_[fromChunk - 1];
        for (std::size_t i = fromChunk; i < chunks_.size(); ++i) {
            end += chunks_[i]->size();
            ends_[i] = end;
        }
    }

    std::vector<std::shared_ptr<Chunk>> chunks_;
    std::vector<std::size_t> ends_; // ends_[i]: one past the last index held by chunk i
};

} // namespace tallyfold
