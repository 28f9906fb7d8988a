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

} // namespace
} // namespace tallyfold
