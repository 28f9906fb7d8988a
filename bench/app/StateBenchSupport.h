#pragma once

// What the workbench benchmarks share: medians, wall times and the longest
// stall of the event loop while the state works.
#include "App/AppState.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdio>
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

// Runs the event loop until the state is idle; returns the longest gap between
// ticks of a 10 ms timer beyond its period meanwhile.
inline double longestStallWhileWorking(AppState& state, const std::function<void()>& start) {
    QElapsedTimer sinceTick;
    double longest = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(10);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longest = std::max(longest, millisecondsOf(sinceTick) - 10.0);
        sinceTick.restart();
    });
    ticker.start();
    sinceTick.start();
    start();
    while (state.isWorking()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    return longest;
}

inline void report(const char* what, double value, const char* unit) {
    std::printf("%-58s %10.2f %s\n", what, value, unit);
}

} // namespace tallyfold::bench
