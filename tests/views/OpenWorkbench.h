#pragma once

#include "TestWorld.h"
#include "Views/WorkbenchView.h"

#include <memory>

namespace tallyfold::testing {

// A fresh state in its own test world, and the main window showing it at
// 1280 × 800.
struct OpenWorkbench {
    OpenWorkbench() : state(world.makeState()), window(*state) {
        window.resize(1280, 800);
        window.show();
    }
    TestWorld world;
    std::unique_ptr<AppState> state;
    WorkbenchView window;
};

} // namespace tallyfold::testing
