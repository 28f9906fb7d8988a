#pragma once

#include "Models/Cancellation.h"

#include <cstddef>
#include <functional>
#include <stop_token>

namespace tallyfold::testing {

// A stop source that trips at the Nth cancellation checkpoint this thread
// reaches (1 is the first; 0 never trips), and counts the checkpoints reached.
// Work run on this thread with token() stops at exactly that checkpoint.
class StopAtCheckpoint {
  public:
    explicit StopAtCheckpoint(std::size_t n) : tripAt_(n) {
        cancellation_detail::checkpointObserver = &observer_;
    }
    ~StopAtCheckpoint() { cancellation_detail::checkpointObserver = nullptr; }
    StopAtCheckpoint(const StopAtCheckpoint&) = delete;
    StopAtCheckpoint& operator=(const StopAtCheckpoint&) = delete;

    std::stop_token token() const { return source_.get_token(); }
    std::size_t checkpoints() const { return reached_; }

  private:
    std::size_t tripAt_;
    std::size_t reached_ = 0;
    std::stop_source source_;
    std::function<void()> observer_ = [this] {
        if (++reached_ == tripAt_) {
            source_.request_stop();
        }
    };
};

} // namespace tallyfold::testing
