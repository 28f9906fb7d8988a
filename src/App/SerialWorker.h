#pragma once

#include <QObject>
#include <QPointer>
#include <QThreadPool>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

namespace tallyfold {

// One background thread that serves its jobs one at a time, in the order they
// were posted. Each stateless core worker (parser, engine, exporter) is reached
// through one of these, so its requests queue instead of running side by side.
class SerialWorker {
  public:
    SerialWorker();
    ~SerialWorker(); // waits for the jobs already posted
    SerialWorker(const SerialWorker&) = delete;
    SerialWorker& operator=(const SerialWorker&) = delete;

    void post(std::function<void()> job);
    void waitForIdle();

  private:
    QThreadPool pool_;
};

// Thrown into a coroutine whose owner was destroyed while it awaited a job.
// It derives from nothing, so the owner's handlers, which catch the core's
// exception types, let it pass and the coroutine ends without touching its owner.
struct OwnerGone {};

namespace detail {
// Resumes `coroutine` from the application's event loop on the main thread.
void resumeOnMainThread(std::coroutine_handle<> coroutine);
} // namespace detail

// A job running on a worker, awaited by a coroutine on the main thread:
// `co_await job` resumes there, through the event loop, with the job's value
// or by rethrowing the exception the job threw, or throws OwnerGone when
// `owner` no longer exists. The job starts when it is created, so several can
// be requested before the first is awaited. Keep the job in a named variable
// and await that: g++ 12 corrupts the captures of a temporary created inside a
// co_await expression.
template <class R> class WorkerJob {
    using Stored = std::conditional_t<std::is_void_v<R>, std::monostate, R>;

    struct Outcome {
        std::mutex mutex;
        bool done = false;
        std::optional<Stored> value;
        std::exception_ptr error;
        std::coroutine_handle<> waiting;
    };

  public:
    template <class Job>
    WorkerJob(SerialWorker& worker, const QObject* owner, Job job)
        : owner_(owner), outcome_(std::make_shared<Outcome>()) {
        worker.post([outcome = outcome_, job = std::move(job)]() mutable {
            std::optional<Stored> value;
            std::exception_ptr error;
            try {
                if constexpr (std::is_void_v<R>) {
                    job();
                    value.emplace();
                } else {
                    value.emplace(job());
                }
            } catch (...) {
                error = std::current_exception();
            }
            std::coroutine_handle<> waiting;
            {
                const std::lock_guard lock(outcome->mutex);
                outcome->value = std::move(value);
                outcome->error = error;
                outcome->done = true;
                waiting = outcome->waiting;
            }
            if (waiting) {
                detail::resumeOnMainThread(waiting);
            }
        });
    }

    bool await_ready() const noexcept { return false; }

    bool await_suspend(std::coroutine_handle<> coroutine) {
        const std::lock_guard lock(outcome_->mutex);
        if (outcome_->done) {
            return false;
        }
        outcome_->waiting = coroutine;
        return true;
    }

    R await_resume() {
        if (!owner_) {
            throw OwnerGone{};
        }
        const std::lock_guard lock(outcome_->mutex);
        if (outcome_->error) {
            std::rethrow_exception(outcome_->error);
        }
        if constexpr (!std::is_void_v<R>) {
            return std::move(*outcome_->value);
        }
    }

  private:
    QPointer<const QObject> owner_;
    std::shared_ptr<Outcome> outcome_;
};

template <class Job> auto startOn(SerialWorker& worker, const QObject* owner, Job job) {
    return WorkerJob<std::invoke_result_t<Job&>>(worker, owner, std::move(job));
}

} // namespace tallyfold
