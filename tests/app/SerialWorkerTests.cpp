/*
 * Checks the serial worker. Posted jobs must run one at a time on a thread other than the main
 * one. A coroutine awaiting a job must resume on the main thread with the job's value or
 * exception. A coroutine whose owner object has been destroyed must end with OwnerGone instead of
 * going on with its body.
 */
#include "App/SerialWorker.h"
#include "TestDoubles.h"

#include <QCoro/QCoroTask>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <stdexcept>

namespace tallyfold {
namespace {

QCoro::Task<> awaitBoth(SerialWorker& worker, const QObject* owner, std::vector<std::string>& log) {
    auto first = startOn(worker, owner, [] {
        QThread::msleep(30);
        return 1;
    });
    // Started right after the first job, this one must wait its turn; its exception reaches the
    // co_await below.
    auto second = startOn(worker, owner, []() -> int { throw std::runtime_error("second failed"); });
    log.push_back("first " + std::to_string(co_await first));
    try {
        co_await second;
    } catch (const std::runtime_error& error) {
        log.push_back(error.what());
    }
    log.push_back(QThread::currentThread() == QCoreApplication::instance()->thread() ? "main" : "elsewhere");
}

TEST(SerialWorkerTest, JobsRunInTurnOffTheMainThreadAndResumeOnIt) {
    SerialWorker worker;
    QObject owner;
    std::vector<std::string> log;
    std::atomic<int> running{0};
    std::atomic<int> overlap{0};
    for (int i = 0; i < 4; ++i) {
        worker.post([&] {
            // running is above zero only while another posted job is unfinished, so any
            // concurrency bumps overlap.
            overlap += running++ > 0 ? 1 : 0;
            EXPECT_NE(QThread::currentThread(), QCoreApplication::instance()->thread());
            QThread::msleep(5);
            --running;
        });
    }
    // The task is not awaited here; it advances through the event loop that waitUntil spins.
    awaitBoth(worker, &owner, log);
    ASSERT_TRUE(testing::waitUntil([&] { return log.size() == 3; }));
    EXPECT_EQ(log, (std::vector<std::string>{"first 1", "second failed", "main"}));
    EXPECT_EQ(overlap, 0);
}

QCoro::Task<> awaitAndTouch(SerialWorker& worker, const QObject* owner, bool& touched, bool& ownerGone) {
    try {
        auto job = startOn(worker, owner, [] {
            QThread::msleep(20);
            return 0;
        });
        co_await job;
        touched = true;
    } catch (const std::exception&) {
        touched = true;
    } catch (const OwnerGone&) {
        ownerGone = true;
    }
}

TEST(SerialWorkerTest, ACoroutineWhoseOwnerIsGoneStopsWithoutTouchingIt) {
    SerialWorker worker;
    auto owner = std::make_unique<QObject>();
    bool touched = false;
    bool ownerGone = false;
    awaitAndTouch(worker, owner.get(), touched, ownerGone);
    // The owner is destroyed while the 20 ms job is still running, so the await ends with
    // OwnerGone.
    owner.reset();
    ASSERT_TRUE(testing::waitUntil([&] { return ownerGone; }));
    EXPECT_FALSE(touched);
}

} // namespace
} // namespace tallyfold
