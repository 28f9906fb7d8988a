#pragma once

#include <stdexcept>
#include <stop_token>

namespace tallyfold {

// Thrown at a cancellation checkpoint once the caller has asked the work to
// stop. Nothing partial is returned with it.
class Cancelled : public std::runtime_error {
  public:
    Cancelled() : std::runtime_error("The operation was cancelled.") {}
};

inline void throwIfCancelled(const std::stop_token& token) {
    if (token.stop_requested()) {
        throw Cancelled{};
    }
}

} // namespace tallyfold
