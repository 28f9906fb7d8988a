#pragma once

#include "Models/Date.h"

#include <QObject>
#include <chrono>
#include <functional>

namespace tallyfold {

// The state's view of time: the wall clock for dates, and a monotonic timer
// for toasts. Tests replace it to move time by hand.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual Timestamp now() const = 0;
    // Calls `fire` on the main thread once `delay` has passed, unless `context`
    // has been destroyed by then.
    virtual void schedule(std::chrono::milliseconds delay, QObject* context, std::function<void()> fire) = 0;

    // The system clock and Qt's precise timers.
    static Clock& system();
};

} // namespace tallyfold
