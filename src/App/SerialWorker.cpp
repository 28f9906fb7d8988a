#include "App/SerialWorker.h"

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

} // namespace tallyfold
