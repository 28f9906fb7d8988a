#pragma once

#include "App/AppState.h"
#include "Services/TemplateStore.h"
#include "TestDoubles.h"

#include <QTemporaryDir>
#include <memory>

namespace tallyfold::testing {

// The outside world of one state: a template folder of its own, a manual clock,
// scripted panels and a recording file manager, with the real workers.
struct TestWorld {
    TestWorld();
    AppServices services();
    std::unique_ptr<AppState> makeState();

    QTemporaryDir folder;
    TemplateStore templates;
    ManualClock clock;
    ScriptedPanels panels;
    RecordingRevealer revealer;
};

} // namespace tallyfold::testing
