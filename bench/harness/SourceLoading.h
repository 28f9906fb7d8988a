#pragma once

#include "Engines/CSV/ParsedCSVTable.h"
#include "Models/ColumnMapping.h"
#include "Models/SourcePreset.h"
#include "Models/SourceSide.h"
#include "Models/TransactionRecord.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tallyfold::bench {

// One source as the workbench loads it: parsed, auto-mapped with its preset
// and extracted into records.
struct LoadedSource {
    ParsedCSVTable table;
    ColumnMapping mapping;
    std::vector<TransactionRecord> records;
    double parseMs = 0;
    double extractMs = 0; // column auto-mapping and extraction together
};

// The preset with exactly this display name. Throws UsageError otherwise.
SourcePreset presetNamed(std::string_view name);

LoadedSource loadSource(const std::filesystem::path& file, SourcePreset preset, SourceSide side);
LoadedSource loadSource(std::string_view data, std::string fileName, SourcePreset preset, SourceSide side);

} // namespace tallyfold::bench
