/*
 * Loads one source the way the workbench does. A file path or in-memory text is parsed into a
 * table, and mapAndExtract then auto-maps columns with the preset and extracts the transaction
 * records. Parsing and the mapping-plus-extraction work are timed separately. presetNamed turns a
 * display name into a preset.
 */
#include "SourceLoading.h"

#include "BenchSupport.h"
#include "Engines/CSV/DirtyCSVParser.h"

namespace tallyfold::bench {
namespace {

LoadedSource mapAndExtract(ParsedCSVTable table, double parseMs, SourcePreset preset, SourceSide side) {
    LoadedSource source{std::move(table), {}, {}, parseMs, 0};
    Stopwatch stopwatch;
    source.mapping = DirtyCSVParser::autoMapColumns(source.table.headers, source.table.rows, preset);
    // Extraction uses the mapping computed on the line above, so the order matters.
    source.records = DirtyCSVParser::shared().extractTransactions(source.table, side, source.mapping);
    source.extractMs = stopwatch.lapMs();
    return source;
}

} // namespace

SourcePreset presetNamed(std::string_view name) {
    if (const auto preset = fromRawValue<SourcePreset>(name)) {
        return *preset;
    }
    std::string known;
    for (SourcePreset preset : allCases<SourcePreset>()) {
        // This joins every display name with ", ". For example, two presets give "Generic CSV,
        // Stripe Payouts".
        known += (known.empty() ? "" : ", ") + std::string(rawValue(preset));
    }
    throw UsageError("unknown preset \"" + std::string(name) + "\"; the presets are " + known);
}

LoadedSource loadSource(const std::filesystem::path& file, SourcePreset preset, SourceSide side) {
    Stopwatch stopwatch;
    ParsedCSVTable table = DirtyCSVParser::shared().parse(file);
    return mapAndExtract(std::move(table), stopwatch.lapMs(), preset, side);
}

LoadedSource loadSource(std::string_view data, std::string fileName, SourcePreset preset, SourceSide side) {
    Stopwatch stopwatch;
    ParsedCSVTable table = DirtyCSVParser::shared().parse(data, std::move(fileName), std::nullopt);
    return mapAndExtract(std::move(table), stopwatch.lapMs(), preset, side);
}

} // namespace tallyfold::bench
