#pragma once

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>
#include <QException>
#include <QFuture>
#include <QPointer>
#include <QThreadPool>
#include <QtConcurrentRun>
#include <exception>
#include <functional>
#include <type_traits>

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
    // Posts `job`; the future holds its value, or what it threw wrapped in a QUnhandledException.
    template <class Job> QFuture<std::invoke_result_t<Job&>> run(Job job) {
        return QtConcurrent::run(&pool_, std::move(job));
    }
    void waitForIdle();

  private:
    QThreadPool pool_;
};

// Thrown into a coroutine whose owner was destroyed while it awaited a job.
// It derives from nothing, so the owner's handlers, which catch the core's
// exception types, let it pass and the coroutine ends without touching its owner.
struct OwnerGone {};

// A job running on a worker, awaited by a coroutine on the main thread:
// `co_await` resumes there, through the event loop, with the job's value or by
// rethrowing the exception the job threw, or throws OwnerGone when `owner` no
// longer exists. The job starts at the call, so several can be requested before
// the first is awaited. Keep the task in a named variable and await that: g++ 12
// frees the captures of a temporary created inside a co_await expression twice.
template <class Job>
QCoro::Task<std::invoke_result_t<Job&>> startOn(SerialWorker& worker, const QObject* owner, Job job) {
    using Result = std::invoke_result_t<Job&>;
    // takeResult() below copies a value whose move may throw: a table would be copied whole.
    static_assert(std::is_void_v<Result> || std::is_nothrow_move_constructible_v<Result>);
    const QPointer<const QObject> guard(owner);
    QFuture<Result> future = worker.run(std::move(job));
    // Awaited as a QFuture<void>: awaiting `future` itself would copy its value.
    const QFuture<void> finished(future);
    std::exception_ptr error;
    try {
        co_await finished;
    } catch (const QUnhandledException& wrapped) {
        // What QtConcurrent made of the job's exception; the handlers catch the core's own types.
        error = wrapped.exception();
    }
    if (!guard) {
        throw OwnerGone{};
    }
    if (error) {
        std::rethrow_exception(error);
    }
    if constexpr (!std::is_void_v<Result>) {
        co_return future.takeResult();
    }
}

} // namespace tallyfold
