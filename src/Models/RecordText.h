#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tallyfold {

// The bytes that records' texts lie in. A million records cost a million
// small blocks when each text is a string of its own; instead the records of
// one slice of a file share one store. It holds the texts copied into it and,
// where texts are views of bytes owned elsewhere (the cells of the parsed
// table they were cut from), a share of that owner. Bytes once copied never
// move, so a view stays valid for as long as the store lives.
class RecordTextStore {
  public:
    // `borrowed` keeps alive the bytes of views that were not copied in;
    // `chunkBytes` is the size of each block of copies (larger texts get a
    // block of their own).
    explicit RecordTextStore(std::shared_ptr<const void> borrowed = {}, std::size_t chunkBytes = 64 * 1024);
    RecordTextStore(const RecordTextStore&) = delete;
    RecordTextStore& operator=(const RecordTextStore&) = delete;

    // A lasting copy of `text`.
    std::string_view copy(std::string_view text);

  private:
    std::shared_ptr<const void> borrowed_;
    std::vector<std::unique_ptr<char[]>> chunks_;
    char* free_ = nullptr;
    std::size_t left_ = 0;
    std::size_t chunkBytes_;
};

// One text of a record (its date text, description or reference): a view of
// bytes that the record's store keeps alive. It reads like a string; to keep
// a text beyond its record, copy it into a std::string.
class RecordText {
  public:
    RecordText() = default;
    // `bytes` must lie in the store of the record the text belongs to.
    explicit RecordText(std::string_view bytes) : data_(bytes.data()), size_(bytes.size()) {}

    const char* data() const { return data_; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    std::string_view view() const { return {data_, size_}; }
    operator std::string_view() const { return view(); }
    std::string str() const { return std::string(view()); }

    friend bool operator==(const RecordText& a, const RecordText& b) { return a.view() == b.view(); }
    friend bool operator==(const RecordText& a, std::string_view b) { return a.view() == b; }

  private:
    const char* data_ = "";
    std::size_t size_ = 0;
};

// The tokens of a description, in order and with repeats, in the record's
// store: each token's bytes followed by a NUL byte. No token holds a NUL, as
// a NUL is neither a letter nor a number.
class RecordTokens {
  public:
    class iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using reference = std::string_view;
        using pointer = void;

        iterator() = default;
        iterator(const char* at, const char* end) : at_(at), end_(end) { findTokenEnd(); }
        std::string_view operator*() const { return {at_, static_cast<std::size_t>(tokenEnd_ - at_)}; }
        iterator& operator++() {
            at_ = tokenEnd_ == end_ ? end_ : tokenEnd_ + 1;
            findTokenEnd();
            return *this;
        }
        iterator operator++(int) {
            iterator old = *this;
            ++*this;
            return old;
        }
        friend bool operator==(const iterator& a, const iterator& b) { return a.at_ == b.at_; }

      private:
        // Tokens are a few bytes long: a plain loop beats a call to memchr.
        void findTokenEnd() {
            tokenEnd_ = at_;
            while (tokenEnd_ < end_ && *tokenEnd_ != '\0') {
                ++tokenEnd_;
            }
        }

        const char* at_ = nullptr;
        const char* tokenEnd_ = nullptr; // the NUL after the current token
        const char* end_ = nullptr;
    };

    RecordTokens() = default;
    // `joined` (tokens each followed by a NUL) must lie in the record's store.
    explicit RecordTokens(std::string_view joined) : data_(joined.data()), size_(joined.size()) {}

    bool empty() const { return size_ == 0; }
    std::size_t size() const; // the number of tokens
    iterator begin() const { return {data_, data_ + size_}; }
    iterator end() const { return {data_ + size_, data_ + size_}; }
    std::string_view joined() const { return {data_, size_}; }
    std::vector<std::string> strings() const { return {begin(), end()}; }

    friend bool operator==(const RecordTokens& a, const RecordTokens& b) { return a.joined() == b.joined(); }
    friend bool operator==(const RecordTokens& a, const std::vector<std::string>& b);

  private:
    const char* data_ = "";
    std::size_t size_ = 0;
};

} // namespace tallyfold
