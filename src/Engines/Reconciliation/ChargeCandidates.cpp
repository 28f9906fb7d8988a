#include "Engines/Reconciliation/ChargeCandidates.h"

#include "Platform/WorkPool.h"

#include <algorithm>
#include <optional>

namespace tallyfold::reconciliation {

ChargeCandidates::ChargeCandidates(const RunState& state) : state_(state) {
    struct Row {
        int64_t day;
        Entry entry;
    };
    std::vector<Row> dated;
    std::vector<Entry> undated;
    for (std::size_t i = 0; i < state.sourceA.size(); ++i) {
        const int64_t key = state.keyAmount(state.sourceA[i]);
        // A zero amount has no sign, so it never fits a payout.
        if (state.usedA[i] || key == 0) {
            continue;
        }
        const Entry entry{magnitude(key), key, i};
        if (const std::optional<int64_t> day = state.sourceA[i].dayNumber) {
            dated.push_back({*day, entry});
        } else {
            undated.push_back(entry);
        }
    }
    std::stable_sort(dated.begin(), dated.end(), [](const Row& x, const Row& y) { return x.day < y.day; });
    // The days are made on the pool, each from its own stretch of rows.
    std::vector<std::size_t> dayBegins;
    for (std::size_t i = 0; i < dated.size(); ++i) {
        if (i == 0 || dated[i].day != dated[i - 1].day) {
            dayBegins.push_back(i);
        }
    }
    dayBegins.push_back(dated.size());
    days_.resize(dayBegins.size() - 1);
    state.pool.parallelFor(days_.size(), [&](std::size_t d) {
        std::vector<Entry> sameDay;
        sameDay.reserve(dayBegins[d + 1] - dayBegins[d]);
        for (std::size_t i = dayBegins[d]; i < dayBegins[d + 1]; ++i) {
            sameDay.push_back(dated[i].entry);
        }
        days_[d] = makeDay(dated[dayBegins[d]].day, sameDay);
    });
    undated_ = makeDay(0, undated);
}

ChargeCandidates::Day ChargeCandidates::makeDay(int64_t day, std::vector<Entry>& rows) {
    // Positions arrive ascending, so a stable sort keeps them so under equal magnitudes.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Entry& x, const Entry& y) { return x.magnitude > y.magnitude; });
    Day out{day, {}, {}};
    for (const Entry& entry : rows) {
        (entry.amount > 0 ? out.positive : out.negative).entries.push_back(entry);
    }
    for (Run* run : {&out.positive, &out.negative}) {
        run->jump.resize(run->entries.size());
        for (std::size_t i = 0; i < run->jump.size(); ++i) {
            run->jump[i] = i + 1;
        }
    }
    return out;
}

// The first entry at or after `from` whose row is still free. Used flags are
// never cleared, so every entry from i up to jump[i] that was passed over once
// stays used, and the jumps found on the way are shortened to the answer.
std::size_t ChargeCandidates::firstFree(Run& run, std::size_t from) const {
    std::size_t free = from;
    while (free < run.entries.size() && state_.usedA[run.entries[free].position]) {
        free = run.jump[free];
    }
    for (std::size_t i = from; i < free;) {
        const std::size_t next = run.jump[i];
        run.jump[i] = free;
        i = next;
    }
    return free;
}

std::vector<BatchCandidate> ChargeCandidates::collect(const TransactionRecord& payout) {
    const int64_t target = payout.amountCents;
    const uint64_t bound = magnitude(target) + static_cast<uint64_t>(state_.settings.amountToleranceCents);

    // The days of the window, nearest first and earlier first at one distance.
    daysInWindow_.clear();
    if (payout.dayNumber) {
        const int64_t anchor = *payout.dayNumber;
        const int64_t days = state_.settings.dateToleranceDays;
        const int64_t low = subSaturating(anchor, days);
        const int64_t high = addSaturating(anchor, days);
        auto it =
            std::partition_point(days_.begin(), days_.end(), [low](const Day& d) { return d.day < low; });
        for (; it != days_.end() && it->day <= high; ++it) {
            daysInWindow_.push_back({&*it, absoluteDifference(it->day, anchor)});
        }
        std::stable_sort(daysInWindow_.begin(), daysInWindow_.end(),
                         [](const NearDay& x, const NearDay& y) { return x.distance < y.distance; });
    } else {
        daysInWindow_.push_back({&undated_, 0});
    }

    // Take rows nearest day first, larger magnitudes first, then earlier day and
    // position, until one more than the search may see. Every row of a nearer
    // day comes first, so the days of one distance (two at most) are opened
    // only once the nearer ones have run out.
    picked_.clear();
    for (std::size_t level = 0; level < daysInWindow_.size() && picked_.size() <= maxBatchCandidates;) {
        std::size_t levelEnd = level;
        cursors_.clear();
        while (levelEnd < daysInWindow_.size() &&
               daysInWindow_[levelEnd].distance == daysInWindow_[level].distance) {
            Day& day = *daysInWindow_[levelEnd].day;
            Run& run = target > 0 ? day.positive : day.negative;
            const auto start = std::partition_point(run.entries.begin(), run.entries.end(),
                                                    [bound](const Entry& e) { return e.magnitude >= bound; });
            cursors_.push_back(
                {&run, day.day, firstFree(run, static_cast<std::size_t>(start - run.entries.begin()))});
            ++levelEnd;
        }
        level = levelEnd;
        while (picked_.size() <= maxBatchCandidates) {
            Cursor* best = nullptr;
            for (Cursor& c : cursors_) {
                if (c.next >= c.run->entries.size()) {
                    continue;
                }
                // Cursors lie in day order, so of equal magnitudes the first one kept is the earlier day.
                if (best == nullptr ||
                    c.run->entries[c.next].magnitude > best->run->entries[best->next].magnitude) {
                    best = &c;
                }
            }
            if (best == nullptr) {
                break;
            }
            const Entry& entry = best->run->entries[best->next];
            picked_.push_back({{entry.position, entry.amount}, best->day});
            best->next = firstFree(*best->run, best->next + 1);
        }
    }

    if (picked_.size() > maxBatchCandidates) {
        picked_.pop_back();
    } else {
        // All candidates fit: they keep the order in which the days were read.
        std::sort(picked_.begin(), picked_.end(), [](const Picked& x, const Picked& y) {
            return x.day != y.day ? x.day < y.day : x.candidate.position < y.candidate.position;
        });
    }
    std::vector<BatchCandidate> out;
    out.reserve(picked_.size());
    for (const Picked& p : picked_) {
        out.push_back(p.candidate);
    }
    return out;
}

} // namespace tallyfold::reconciliation
