#pragma once

#include "App/Clock.h"
#include "App/FilePanels.h"
#include "Models/ReconciliationResult.h"
#include "Models/TransactionRecord.h"

#include <QPointer>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tallyfold::testing {

// Time that moves only when a test says so.
class ManualClock final : public Clock {
  public:
    Timestamp now() const override { return now_; }
    void setNow(Timestamp now) { now_ = now; }
    void schedule(std::chrono::milliseconds delay, QObject* context, std::function<void()> fire) override;
    // Moves the monotonic time on and fires, in due order, every timer that is due.
    void advance(std::chrono::milliseconds by);

  private:
    struct Timer {
        std::chrono::milliseconds due;
        QPointer<QObject> context;
        std::function<void()> fire;
    };
    Timestamp now_{};
    std::chrono::milliseconds elapsed_{0};
    std::vector<Timer> timers_;
};

// Panels answered by the test in advance; every request is recorded.
class ScriptedPanels final : public FilePanels {
  public:
    std::optional<std::filesystem::path> runOpenPanel(const OpenPanelRequest& request) override {
        openRequests.push_back(request);
        if (whileOpen) {
            whileOpen();
        }
        return nextOpen;
    }
    std::optional<std::filesystem::path> runSavePanel(const SavePanelRequest& request) override {
        saveRequests.push_back(request);
        if (whileOpen) {
            whileOpen();
        }
        return nextSave;
    }
    // Runs while a panel is "open", as the events of a modal panel's loop do.
    std::function<void()> whileOpen;
    std::optional<std::filesystem::path> nextOpen;
    std::optional<std::filesystem::path> nextSave;
    std::vector<OpenPanelRequest> openRequests;
    std::vector<SavePanelRequest> saveRequests;
};

class RecordingRevealer final : public FileRevealer {
  public:
    void reveal(const std::filesystem::path& file) override { revealed.push_back(file); }
    std::vector<std::filesystem::path> revealed;
};

// Processes events until `done` holds; false after `timeout`.
bool waitUntil(const std::function<bool()>& done,
               std::chrono::milliseconds timeout = std::chrono::seconds(20));

// A record with only the fields a test cares about.
TransactionRecord record(int64_t amountCents, std::string description = {}, std::optional<int64_t> day = {},
                         int64_t rowIndex = 2, SourceSide side = SourceSide::sourceA, int64_t feeCents = 0,
                         std::string reference = {});

// A one-to-one group of the given kind over one A and one B record.
MatchGroup pairGroup(TransactionRecord a, TransactionRecord b, MatchKind kind = MatchKind::exactOneToOne,
                     MatchStatus status = MatchStatus::matched);

} // namespace tallyfold::testing
