/*
 * Builds an AppState from the test world's services, with the parser, engine and exporter swapped
 * for doubles the test can gate. It records each progress message change as "value message".
 * TearDown opens every gate before it destroys the state, so no job stays blocked in a double, and
 * then flushes posted events. The helpers find fixture files, read and write files, load both
 * fixtures and wait until the state is idle.
 */
#include "AppStateTaskFixture.h"

#include <QCoreApplication>
#include <charconv>
#include <fstream>
#include <iterator>

namespace tallyfold::testing {

void AppStateTaskTest::SetUp() {
    AppServices services = world.services();
    services.parser = &parser;
    services.engine = &engine;
    services.exporter = &exporter;
    state = std::make_unique<AppState>(services);
    QObject::connect(state.get(), &AppState::progressMessageChanged, [this] {
        char value[32];
        // std::to_chars with no format writes the shortest text that reads back exactly. This
        // gives entries such as "0.05" and "1" that the run tests compare.
        const auto end = std::to_chars(value, value + sizeof value, state->progressValue()).ptr;
        progress.push_back(std::string(value, end) + " " + state->progressMessage());
    });
}

void AppStateTaskTest::TearDown() {
    // All gates are opened first, so any job held inside a double can return before the state it
    // reports to is destroyed.
    parser.parseGate.open();
    parser.extractGate.open();
    engine.gate.open();
    exporter.gate.open();
    state.reset();
    // Let coroutines whose jobs finished during the teardown end.
    QCoreApplication::sendPostedEvents();
}

std::filesystem::path AppStateTaskTest::fixture(const std::string& name) {
    // TALLYFOLD_TEST_DATA_DIR must be defined by the build. The fixtures sit in its app subfolder.
    return std::filesystem::path(TALLYFOLD_TEST_DATA_DIR) / "app" / name;
}

std::string AppStateTaskTest::readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Binary mode keeps the bytes unchanged. A file that cannot be opened gives an empty string.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::filesystem::path AppStateTaskTest::writeFile(const std::string& name,
                                                  const std::string& contents) const {
    const std::filesystem::path path = std::filesystem::path(world.folder.path().toStdString()) / name;
    // The temporary stream is flushed and closed at the end of this statement, before the path is
    // returned.
    std::ofstream(path, std::ios::binary) << contents;
    return path;
}

void AppStateTaskTest::loadBothFixtures() {
    state->loadFile(fixture("stripe_march_payouts.csv"), SourceSide::sourceA);
    // An ASSERT failure here returns only from this helper, and the test goes on. Callers that
    // must stop should check HasFatalFailure.
    ASSERT_TRUE(waitUntilIdle());
    state->loadFile(fixture("statement_march.csv"), SourceSide::sourceB);
    ASSERT_TRUE(waitUntilIdle());
    ASSERT_TRUE(state->result());
}

bool AppStateTaskTest::waitUntilIdle() {
    const bool idle = waitUntil([this] { return !state->isWorking(); });
    // Progress posts may still be queued: a run may end before they are handled.
    QCoreApplication::sendPostedEvents();
    return idle;
}

} // namespace tallyfold::testing
