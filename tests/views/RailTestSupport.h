#pragma once

#include "App/AppState.h"
#include "Engines/CSV/ParsedCSVTable.h"
#include "TestWorld.h"

#include <QComboBox>
#include <QObject>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// What the tests of the configuration rail share: small tables and the
// user's way of choosing in a menu.
namespace tallyfold::testing {

inline std::filesystem::path appFixture(const std::string& name) {
    return std::filesystem::path(TALLYFOLD_TEST_DATA_DIR) / "app" / name;
}

// A table of `rowCount` rows under `headers`, every cell "1".
inline ParsedCSVTable tableWith(std::vector<std::string> headers, std::size_t rowCount = 3,
                                std::string fileName = "ledger.csv", std::string delimiter = ",",
                                int64_t skippedPreambleRows = 0) {
    ParsedCSVTable table;
    table.fileName = std::move(fileName);
    table.delimiter = std::move(delimiter);
    table.encodingName = "UTF-8";
    table.skippedPreambleRows = skippedPreambleRows;
    const std::vector<std::vector<std::string>> cells(rowCount,
                                                      std::vector<std::string>(headers.size(), "1"));
    table.rows = CSVRows::fromCells(cells, headers.size());
    table.headers = std::move(headers);
    return table;
}

// A fresh state in a world of its own for every test function.
class RailTest : public QObject {
    Q_OBJECT

  protected:
    std::unique_ptr<TestWorld> world;
    std::unique_ptr<AppState> state;

  private slots:
    void init() {
        world = std::make_unique<TestWorld>();
        state = world->makeState();
    }
    void cleanup() {
        state.reset();
        world.reset();
    }
};

// A choice as the user makes it: the menu shows it and reports it as activated
// (a change made by the program is not reported).
inline void choose(QComboBox* menu, int index) {
    menu->setCurrentIndex(index);
    emit menu->activated(index);
}

} // namespace tallyfold::testing
