#pragma once

#include <functional>
#include <stdexcept>
#include <stop_token>

namespace tallyfold {

// Thrown at a cancellation checkpoint once the caller has asked the work to
// stop. Nothing partial is returned with it.
class Cancelled : public std::runtime_error {
  public:
    Cancelled() : std::runtime_error("The operation was cancelled.") {}
};

namespace cancellation_detail {
// Test seam: when set, called at every checkpoint on the thread that reaches
// it, before the token is read. Tests count checkpoints with it and stop the
// work at an exact one instead of hoping a timed stop lands inside a loop.
inline thread_local std::function<void()>* checkpointObserver = nullptr;
} // namespace cancellation_detail

inline void throwIfCancelled(const std::stop_token& token) {
    if (cancellation_detail::checkpointObserver != nullptr) {
        (*cancellation_detail::checkpointObserver)();
    }
    if (token.stop_requested()) {
        throw Cancelled{};
    }
}

} // namespace tallyfold
