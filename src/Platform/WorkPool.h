#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace tallyfold {

// The one set of worker threads behind every parallel loop of the core: the
// workbook's sheets, the sheets' row slices, the deflate blocks and the
// results search. Loops may nest (a sheet built on a worker cuts its rows into
// slices); a nested loop adds work to the same threads instead of starting
// more, so the machine never runs more threads than it has cores.
//
// Results must not depend on the number of threads: every user splits its work
// by size alone and joins the pieces in index order.
class WorkPool {
  public:
    // Sized to the machine: one thread per hardware thread, the caller included.
    static WorkPool& shared();

    // `threads` counts the calling thread too; 1 runs every loop on the caller.
    explicit WorkPool(std::size_t threads);
    ~WorkPool();
    WorkPool(const WorkPool&) = delete;
    WorkPool& operator=(const WorkPool&) = delete;

    std::size_t threadCount() const { return workers_.size() + 1; }

    // Calls body(i) once for every i below `count`, on the pool's threads and
    // the caller's, and returns when all calls have returned. When a call
    // throws, the indices not yet started are skipped and the first exception
    // is rethrown here.
    void parallelFor(std::size_t count, const std::function<void(std::size_t)>& body);

  private:
    struct Loop;

    void runIndices(Loop& loop);
    void workerMain();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<Loop>> loops_; // loops with indices left to start, oldest first
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

} // namespace tallyfold
