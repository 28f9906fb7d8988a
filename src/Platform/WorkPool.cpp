#include "Platform/WorkPool.h"

#include <algorithm>
#include <atomic>
#include <exception>

namespace tallyfold {

struct WorkPool::Loop {
    const std::function<void(std::size_t)>& body;
    const std::size_t count;
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    // Guarded by the pool's mutex.
    std::size_t finished = 0;
    std::exception_ptr failure;
    std::condition_variable allFinished;

    Loop(const std::function<void(std::size_t)>& loopBody, std::size_t indexCount)
        : body(loopBody), count(indexCount) {}
};

WorkPool& WorkPool::shared() {
    static WorkPool pool(std::max(1u, std::thread::hardware_concurrency()));
    return pool;
}

WorkPool::WorkPool(std::size_t threads) {
    for (std::size_t i = 1; i < threads; ++i) {
        workers_.emplace_back([this] { workerMain(); });
    }
}

WorkPool::~WorkPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& worker : workers_) {
        worker.join();
    }
}

void WorkPool::parallelFor(std::size_t count, const std::function<void(std::size_t)>& body) {
    if (count == 0) {
        return;
    }
    auto loop = std::make_shared<Loop>(body, count);
    if (!workers_.empty() && count > 1) {
        {
            std::lock_guard lock(mutex_);
            loops_.push_back(loop);
        }
        wake_.notify_all();
    }
    // The caller works on its own loop rather than waiting idle. Once every
    // index has been started it waits only for calls already running, which
    // never wait on it in turn: a thread waits only on loops nested in the call
    // it is running, so there is no cycle.
    runIndices(*loop);
    std::unique_lock lock(mutex_);
    loop->allFinished.wait(lock, [&] { return loop->finished == loop->count; });
    if (loop->failure) {
        std::rethrow_exception(loop->failure);
    }
}

void WorkPool::runIndices(Loop& loop) {
    for (std::size_t i = loop.next++; i < loop.count; i = loop.next++) {
        std::exception_ptr failure;
        if (!loop.failed) {
            try {
                loop.body(i);
            } catch (...) {
                failure = std::current_exception();
                loop.failed = true;
            }
        }
        std::lock_guard lock(mutex_);
        if (failure && !loop.failure) {
            loop.failure = failure;
        }
        if (++loop.finished == loop.count) {
            loop.allFinished.notify_all();
        }
    }
}

void WorkPool::workerMain() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || !loops_.empty(); });
        if (stopping_) {
            return;
        }
        std::shared_ptr<Loop> loop = loops_.front();
        if (loop->next >= loop->count) {
            loops_.pop_front();
            continue;
        }
        lock.unlock();
        runIndices(*loop);
        lock.lock();
    }
}

} // namespace tallyfold
