#pragma once

#include "TestWorld.h"
#include "WorkerDoubles.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tallyfold::testing {

// A state whose parser and engine the test can hold at exact points, with the
// progress it reports recorded as "value message" at every message change.
class AppStateTaskTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    static std::filesystem::path fixture(const std::string& name);
    static std::string readFile(const std::filesystem::path& path);
    std::filesystem::path writeFile(const std::string& name, const std::string& contents) const;
    // Loads the two fixture files and waits for the nested run to install its
    // result; the engine's gate has then counted one arrival.
    void loadBothFixtures();
    bool waitUntilIdle();

    TestWorld world;
    GatedParser parser;
    ScriptedEngine engine;
    GatedExporter exporter;
    std::unique_ptr<AppState> state;
    std::vector<std::string> progress;
};

} // namespace tallyfold::testing
