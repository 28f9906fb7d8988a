#include "Engines/CSV/MappedBuffer.h"

#include <gtest/gtest.h>

namespace tallyfold {
namespace {

// Small arrays start on the heap and move to mapped memory as they grow; the
// values must survive every step, from a few bytes to several megabytes.
TEST(MappedArrayTest, KeepsItsValuesWhileGrowingFromTheHeapIntoMappedMemory) {
    for (const std::size_t capacity : {std::size_t{0}, std::size_t{16}, std::size_t{300'000}}) {
        MappedArray<uint32_t> values(capacity);
        for (uint32_t i = 0; i < 2'000'000; ++i) {
            values.push_back(i * 7);
        }
        ASSERT_EQ(values.size(), 2'000'000u);
        bool allKept = true;
        for (uint32_t i = 0; i < 2'000'000; ++i) {
            allKept = allKept && values[i] == i * 7;
        }
        EXPECT_TRUE(allKept) << "capacity " << capacity;
    }
}

TEST(MappedArrayTest, MovedArraysKeepTheirValues) {
    MappedArray<char> small(8);
    small.append("abc", 3);
    MappedArray<char> large(1 << 20);
    large.append("xyz", 3);
    std::swap(small, large);
    EXPECT_EQ(std::string_view(small.data(), small.size()), "xyz");
    EXPECT_EQ(std::string_view(large.data(), large.size()), "abc");
    MappedArray<char> moved(std::move(small));
    EXPECT_EQ(std::string_view(moved.data(), moved.size()), "xyz");
}

// A parse of part of a large file gives back the text past its last row, then
// the storage must read as before and still grow.
TEST(MappedArrayTest, ShrinkingKeepsTheValuesBeforeTheEnd) {
    for (const std::size_t capacity : {std::size_t{100}, std::size_t{8} << 20}) {
        MappedArray<char> text(capacity);
        text.resize(capacity);
        for (std::size_t i = 0; i < capacity; ++i) {
            text[i] = static_cast<char>('a' + i % 26);
        }
        text.truncate(capacity / 2 + 1);
        text.shrinkToFit();
        text.append("!", 1);
        bool allKept = text.size() == capacity / 2 + 2 && text[capacity / 2 + 1] == '!';
        for (std::size_t i = 0; i <= capacity / 2; ++i) {
            allKept = allKept && text[i] == static_cast<char>('a' + i % 26);
        }
        EXPECT_TRUE(allKept) << "capacity " << capacity;
    }
    MappedArray<char> emptied(1 << 20);
    emptied.shrinkToFit();
    EXPECT_EQ(emptied.data(), nullptr);
}

} // namespace
} // namespace tallyfold
