#pragma once

#include "TestWorld.h"
#include "Views/Window/WorkbenchView.h"

#include <memory>
#include <string>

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

// A table with only a file name.
inline ParsedCSVTable namedTable(const std::string& name) {
    ParsedCSVTable parsed;
    parsed.fileName = name;
    return parsed;
}

// Both sources loaded, mapped well enough for a run to start.
inline void loadSources(AppState& state) {
    ColumnMapping mapping;
    mapping.amountColumn = 0;
    state.setMappingA(mapping);
    state.setMappingB(mapping);
    state.setTableA(namedTable("a.csv"));
    state.setTableB(namedTable("b.csv"));
}

} // namespace tallyfold::testing
