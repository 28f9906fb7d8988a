#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <type_traits>
#include <utility>

namespace tallyfold {

// Growable memory mapped straight from the system, for the cells of large
// tables. The whole expected size is reserved up front without being touched
// (pages count only once written), growth remaps instead of copying, and large
// regions ask for transparent huge pages: a million-row table otherwise spends
// more time taking page faults than reading its file. Small regions live on
// the ordinary heap: a parse of a few hundred bytes would otherwise spend most
// of its time mapping and unmapping.
class MappedRegion {
  public:
    MappedRegion() = default;
    explicit MappedRegion(std::size_t bytes);
    ~MappedRegion();
    MappedRegion(MappedRegion&& other) noexcept
        : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)),
          mapped_(std::exchange(other.mapped_, false)) {}
    MappedRegion& operator=(MappedRegion&& other) noexcept {
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
        std::swap(mapped_, other.mapped_);
        return *this;
    }

    void* data() const { return data_; }
    std::size_t size() const { return size_; }
    // Keeps the contents; throws std::bad_alloc when the system has no room.
    void grow(std::size_t bytes);
    // Gives the memory past `bytes` back, keeping the contents before it.
    void shrink(std::size_t bytes);

  private:
    void* data_ = nullptr;
    std::size_t size_ = 0;
    bool mapped_ = false; // else allocated on the heap
};

// An append-only array of trivially copyable values in a MappedRegion.
template <class T> class MappedArray {
    static_assert(std::is_trivially_copyable_v<T>);

  public:
    MappedArray() = default;
    explicit MappedArray(std::size_t capacity) : region_(capacity * sizeof(T)) {}

    T* data() { return static_cast<T*>(region_.data()); }
    const T* data() const { return static_cast<const T*>(region_.data()); }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T& operator[](std::size_t i) { return data()[i]; }
    const T& operator[](std::size_t i) const { return data()[i]; }
    const T& back() const { return data()[size_ - 1]; }

    void push_back(const T& value) {
        reserveFor(1);
        data()[size_++] = value;
    }
    void append(const T* values, std::size_t count) {
        if (count == 0) {
            return; // an empty array may have no memory to copy into
        }
        reserveFor(count);
        std::memcpy(data() + size_, values, count * sizeof(T));
        size_ += count;
    }
    // Only shrinks.
    void truncate(std::size_t size) { size_ = size; }
    // Grows or shrinks; values added are left for the caller to write.
    void resize(std::size_t size) {
        if (size > size_) {
            reserveFor(size - size_);
        }
        size_ = size;
    }
    // Room for `capacity` values, reserved but not touched.
    void reserve(std::size_t capacity) {
        if (capacity > size_) {
            reserveFor(capacity - size_);
        }
    }
    // Gives the room past the values back to the system.
    void shrinkToFit() { region_.shrink(size_ * sizeof(T)); }

    friend bool operator==(const MappedArray& a, const MappedArray& b) {
        return a.size_ == b.size_ &&
               (a.size_ == 0 || std::memcmp(a.data(), b.data(), a.size_ * sizeof(T)) == 0);
    }

  private:
    static constexpr std::size_t kMinimumCapacity = 4096 / sizeof(T);

    void reserveFor(std::size_t count) {
        const std::size_t capacity = region_.size() / sizeof(T);
        if (count > capacity - size_) {
            region_.grow(std::max({capacity * 2, size_ + count, kMinimumCapacity}) * sizeof(T));
        }
    }

    MappedRegion region_;
    std::size_t size_ = 0;
};

} // namespace tallyfold
