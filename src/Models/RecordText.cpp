/*
 * Implements bump allocation of copied texts in the store, plus counting and comparison for token
 * lists.
 */
#include "Models/RecordText.h"

#include <algorithm>
#include <cstring>

namespace tallyfold {

RecordTextStore::RecordTextStore(std::shared_ptr<const void> borrowed, std::size_t chunkBytes)
    : borrowed_(std::move(borrowed)), chunkBytes_(chunkBytes) {}

// Copies into the current block while it has room. Otherwise it starts a new block of chunkBytes_,
// or of exactly the text's size when that is larger, and the old block's remaining bytes go
// unused. Empty text takes no bytes and returns an empty view.
std::string_view RecordTextStore::copy(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    if (text.size() > left_) {
        const std::size_t bytes = std::max(chunkBytes_, text.size());
        chunks_.push_back(std::make_unique_for_overwrite<char[]>(bytes));
        free_ = chunks_.back().get();
        left_ = bytes;
    }
    std::memcpy(free_, text.data(), text.size());
    const std::string_view copied(free_, text.size());
    free_ += text.size();
    left_ -= text.size();
    return copied;
}

// Every token ends in a NUL, so counting NULs counts tokens: "ab\0c\0" holds 2.
std::size_t RecordTokens::size() const {
    return static_cast<std::size_t>(std::count(data_, data_ + size_, '\0'));
}

bool operator==(const RecordTokens& a, const std::vector<std::string>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

} // namespace tallyfold
