/*
 * Builds the test doubles: a clock whose timers fire only when a test advances it, an event-loop
 * wait, and factories for records and one-to-one groups with defaults.
 */
#include "TestDoubles.h"

#include <QCoreApplication>
#include <QTest>
#include <algorithm>

namespace tallyfold::testing {

void ManualClock::schedule(std::chrono::milliseconds delay, QObject* context, std::function<void()> fire) {
    timers_.push_back({elapsed_ + delay, context, std::move(fire)});
}

void ManualClock::advance(std::chrono::milliseconds by) {
    elapsed_ += by;
    // The earliest timer is searched for afresh on each turn, so a timer scheduled by a firing
    // callback within the advanced span also fires. Ties go to the timer scheduled first.
    for (;;) {
        const auto next = std::min_element(timers_.begin(), timers_.end(),
                                           [](const Timer& a, const Timer& b) { return a.due < b.due; });
        if (next == timers_.end() || next->due > elapsed_) {
            return;
        }
        // The timer is copied before erasing, since erase invalidates next. A timer whose QPointer
        // context is gone is dropped without firing.
        const Timer timer = *next;
        timers_.erase(next);
        if (timer.context) {
            timer.fire();
        }
    }
}

bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    return QTest::qWaitFor(done, static_cast<int>(timeout.count()));
}

TransactionRecord record(int64_t amountCents, std::string description, std::optional<int64_t> day,
                         int64_t rowIndex, SourceSide side, int64_t feeCents, std::string reference) {
    std::optional<Date> date;
    if (day) {
        // Day n becomes n × 86400 seconds after the epoch. The date text is the same n in decimal,
        // or empty when undated.
        date = Date{std::chrono::seconds{*day * 86400}};
    }
    return TransactionRecord(Uuid::random(), rowIndex, side, date, day ? std::to_string(*day) : "", day,
                             amountCents, feeCents, std::move(description), std::move(reference));
}

MatchGroup pairGroup(TransactionRecord a, TransactionRecord b, MatchKind kind, MatchStatus status) {
    return MatchGroup(Uuid::random(), kind, status, {std::move(a)}, {std::move(b)}, true, 1.0,
                      {"Exact amount"});
}

} // namespace tallyfold::testing
