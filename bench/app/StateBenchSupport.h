#pragma once

// What the workbench benchmarks share: medians, wall times and the longest
// stall of the event loop while the state works.
#include "App/AppState.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

namespace tallyfold::bench {

inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

inline double millisecondsOf(const QElapsedTimer& timer) {
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// The main thread's processor time so far.
inline double threadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct Stall {
    double wall; // the longest gap between ticks beyond the period
    double busy; // the most processor time the main thread spent between two ticks
};

// Runs the event loop until the state is idle, with a 10 ms timer ticking.
// On a loaded machine the wall gap includes time the thread waited for a
// processor; the busy figure counts only the thread's own work.
inline Stall longestStallWhileWorking(AppState& state, const std::function<void()>& start) {
    QElapsedTimer sinceTick;
    double busyAtTick = threadMilliseconds();
    Stall longest{0, 0};
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(10);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const double busy = threadMilliseconds();
        longest.wall = std::max(longest.wall, millisecondsOf(sinceTick) - 10.0);
        longest.busy = std::max(longest.busy, busy - busyAtTick);
        busyAtTick = busy;
        sinceTick.restart();
    });
    ticker.start();
    sinceTick.start();
    start();
    while (state.isWorking()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    // The task's last step (installing its result) and the end of the working
    // flag come in one go: wait for the tick after it, so that step counts.
    int ticksAfter = 0;
    const QMetaObject::Connection counter =
        QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticksAfter; });
    while (ticksAfter == 0) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    QObject::disconnect(counter);
    return longest;
}

inline void report(const char* what, double value, const char* unit) {
    std::printf("%-58s %10.2f %s\n", what, value, unit);
}

} // namespace tallyfold::bench
