#include "App/SerialWorker.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace tallyfold {

SerialWorker::SerialWorker() {
    pool_.setMaxThreadCount(1);
    pool_.setExpiryTimeout(-1); // keep the one thread for the life of the worker
}

SerialWorker::~SerialWorker() {
    pool_.waitForDone();
}

void SerialWorker::post(std::function<void()> job) {
    pool_.start(std::move(job));
}

void SerialWorker::waitForIdle() {
    pool_.waitForDone();
}

namespace detail {

void resumeOnMainThread(std::coroutine_handle<> coroutine) {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [coroutine] { coroutine.resume(); }, Qt::QueuedConnection);
}

} // namespace detail
} // namespace tallyfold
