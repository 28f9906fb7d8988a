/*
 * Checks CowList, a list whose copies keep their contents while the original is edited. A random
 * sequence of insert, erase, update, push_back and eraseIf is mirrored on a std::vector, and each
 * step is compared, including a snapshot taken before it. A second test covers the empty list and
 * equality.
 */
#include "Models/CowList.h"

#include <gtest/gtest.h>
#include <numeric>
#include <random>

namespace tallyfold {
namespace {

// Returns 0, 1, ..., n - 1.
std::vector<int> iota(int n) {
    std::vector<int> v(static_cast<std::size_t>(n));
    std::iota(v.begin(), v.end(), 0);
    return v;
}

// Every operation is mirrored on a std::vector; the list must agree with it
// after each step, and a copy taken before must never change.
TEST(CowListTest, AgreesWithAVectorUnderRandomEditsAndKeepsCopiesIntact) {
    // The fixed seed makes the edit sequence the same on every run, so a failing step number can
    // be reproduced.
    std::mt19937 random(7);
    CowList<int> list(iota(3000));
    std::vector<int> mirror = iota(3000);
    for (int step = 0; step < 400; ++step) {
        const CowList<int> snapshot = list;
        const std::vector<int> snapshotMirror = mirror;
        // at ranges over 0 to size inclusive, so an insert can land at the end. Erase and update
        // skip the at == size case.
        const std::size_t at = random() % (mirror.size() + 1);
        switch (random() % 5) {
        case 0:
            list.insert(at, -step);
            mirror.insert(mirror.begin() + static_cast<std::ptrdiff_t>(at), -step);
            break;
        case 1:
            if (at < mirror.size()) {
                list.erase(at);
                mirror.erase(mirror.begin() + static_cast<std::ptrdiff_t>(at));
            }
            break;
        case 2:
            if (at < mirror.size()) {
                list.update(at, [](int& v) { v += 1000000; });
                mirror[at] += 1000000;
            }
            break;
        case 3:
            list.push_back(step);
            mirror.push_back(step);
            break;
        default: {
            const int divisor = 7 + step % 5;
            // eraseIf must report how many elements it removed, which must equal how much the
            // vector shrank.
            const auto removed = list.eraseIf([&](int v) { return v % divisor == 3; });
            const auto before = mirror.size();
            std::erase_if(mirror, [&](int v) { return v % divisor == 3; });
            EXPECT_EQ(removed, before - mirror.size());
        }
        }
        ASSERT_EQ(list.toVector(), mirror) << "step " << step;
        ASSERT_EQ(snapshot.toVector(), snapshotMirror) << "step " << step;
        if (!mirror.empty()) {
            // Indexed access and back() are checked as well as full iteration.
            ASSERT_EQ(list[mirror.size() / 2], mirror[mirror.size() / 2]);
            ASSERT_EQ(list.back(), mirror.back());
        }
    }
}

TEST(CowListTest, EmptyListsAndEquality) {
    CowList<int> list;
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.begin(), list.end());
    // Inserting at index 0 of an empty list is allowed, and a second insert at 0 goes in front.
    list.insert(0, 5);
    list.insert(0, 4);
    EXPECT_EQ(list.toVector(), (std::vector<int>{4, 5}));
    EXPECT_EQ(list, (CowList<int>{4, 5}));
    list.erase(0);
    list.erase(0);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list, CowList<int>{});
}

} // namespace
} // namespace tallyfold
