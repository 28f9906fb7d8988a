#include "Platform/WorkPool.h"

#include <atomic>
#include <gmock/gmock.h>
#include <stdexcept>
#include <vector>

namespace tallyfold {
namespace {

TEST(WorkPoolTest, EveryIndexRunsExactlyOnceWhateverTheNumberOfThreads) {
    for (std::size_t threads : {1u, 2u, 7u}) {
        WorkPool pool(threads);
        EXPECT_EQ(pool.threadCount(), threads);
        for (std::size_t count : {0u, 1u, 2u, 1000u}) {
            std::vector<std::atomic<int>> runs(count);
            pool.parallelFor(count, [&](std::size_t i) { ++runs[i]; });
            for (std::size_t i = 0; i < count; ++i) {
                EXPECT_EQ(runs[i], 1) << threads << " threads, index " << i << " of " << count;
            }
        }
    }
}

// A workbook's sheets are built on the pool and each cuts its rows into
// slices on the same pool; with fewer threads than loops this must finish.
TEST(WorkPoolTest, NestedLoopsFinishOnFewerThreadsThanLoops) {
    for (std::size_t threads : {1u, 2u, 3u}) {
        WorkPool pool(threads);
        std::vector<std::atomic<int>> cells(5 * 40);
        pool.parallelFor(5, [&](std::size_t outer) {
            pool.parallelFor(40, [&](std::size_t inner) {
                pool.parallelFor(3, [&](std::size_t) { ++cells[outer * 40 + inner]; });
            });
        });
        for (const std::atomic<int>& cell : cells) {
            EXPECT_EQ(cell, 3) << threads;
        }
    }
}

TEST(WorkPoolTest, AThrowingCallIsRethrownAfterEveryStartedCallHasReturned) {
    for (std::size_t threads : {1u, 4u}) {
        WorkPool pool(threads);
        std::atomic<int> running{0};
        std::atomic<int> started{0};
        EXPECT_THROW(pool.parallelFor(10'000,
                                      [&](std::size_t i) {
                                          ++running;
                                          ++started;
                                          if (i == 3) {
                                              --running;
                                              throw std::runtime_error("stop");
                                          }
                                          --running;
                                      }),
                     std::runtime_error);
        EXPECT_EQ(running, 0) << threads;
        // Calls not yet started when the error came are skipped; which those
        // are depends on timing unless the loop runs on one thread.
        if (threads == 1) {
            EXPECT_EQ(started, 4);
        }
    }
}

} // namespace
} // namespace tallyfold
