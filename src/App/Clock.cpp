/*
 * Supplies the default Clock: the system wall clock for now(), and Qt precise single-shot timers
 * for schedule().
 */
#include "App/Clock.h"

#include <QTimer>

namespace tallyfold {
namespace {

class SystemClock final : public Clock {
  public:
    Timestamp now() const override { return std::chrono::system_clock::now(); }
    void schedule(std::chrono::milliseconds delay, QObject* context, std::function<void()> fire) override {
        QTimer::singleShot(delay, Qt::PreciseTimer, context, std::move(fire));
    }
};

} // namespace

Clock& Clock::system() {
    // A function-local static, built on the first call and shared by every later caller.
    static SystemClock clock;
    return clock;
}

} // namespace tallyfold
