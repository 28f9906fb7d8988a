/*
 * Loads source tables, either from a file chosen in the open panel or from the bundled demo, and
 * keeps each side's preset and column mapping in step with its table. Each load starts through
 * startActiveTask, which cancels earlier work and yields a stop token. The parse runs on the
 * parser worker, the result is installed on the main thread, and once both sides have tables a
 * reconciliation follows under the same token.
 */
#include "App/AppState.h"
#include "App/FilePanels.h"
#include "App/ToastTexts.h"
#include "Engines/CSV/DemoDatasetProvider.h"
#include "Engines/CSV/DirtyCSVParser.h"
#include "Engines/CSV/PresetDetection.h"
#include "Models/Cancellation.h"

namespace tallyfold {

void AppState::openFilePanel(SourceSide side) {
    // Without panels the request is treated as dismissed, and nothing loads.
    if (!services_.panels) {
        return;
    }
    const bool isA = side == SourceSide::sourceA;
    const QString title = isA ? tr("Select Source A CSV File") : tr("Select Source B CSV File");
    const OpenPanelRequest request{
        title.toStdString(), {"csv", "tsv", "txt"}, isA ? PanelPurpose::sourceA : PanelPurpose::sourceB};
    if (const auto url = services_.panels->runOpenPanel(request)) {
        loadFile(*url, side);
    }
}

void AppState::loadFile(const std::filesystem::path& url, SourceSide side) {
    // startActiveTask is evaluated as an argument before loadTask starts, so earlier work is
    // cancelled and the progress is shown before parsing begins.
    loadTask(
        url, side,
        startActiveTask(
            0.2, tr("Parsing %1\u2026").arg(QString::fromStdString(url.filename().string())).toStdString()));
}

QCoro::Task<> AppState::loadTask(std::filesystem::path url, SourceSide side, std::stop_token stop) {
    try {
        auto parse = startOn(parserWorker_, this, [parser = services_.parser, url, stop] {
            return parser->parse(url, std::nullopt, stop);
        });
        ParsedCSVTable table = co_await parse;
        // A parse that finished after a stop request is dropped here, before any state changes.
        throwIfCancelled(stop);
        // The toast text is taken before the table is moved into the state.
        const std::string toast = ToastTexts::loaded(table);
        applyParsedTable(std::move(table), side);
        showToast(toast);
        if (hasBothSources()) {
            // Shares the load's token, so cancelling the load also stops the run.
            co_await runReconciliationInternal(stop);
        }
    } catch (const Cancelled&) {
        // Listed before std::exception so that, if Cancelled derives from it, a cancellation sets
        // the progress message rather than the banner.
        setProgressMessage("Cancelled");
    } catch (const std::exception& error) {
        setBannerError(error.what());
    }
    setIsWorking(false);
}

void AppState::applyParsedTable(ParsedCSVTable table, SourceSide side) {
    const bool isA = side == SourceSide::sourceA;
    // Detection and mapping read the headers and rows before the table is moved into the state
    // below.
    const SourcePreset preset = detectPreset(table.headers, table.fileName, isA ? presetA_ : presetB_);
    const ColumnMapping mapping = DirtyCSVParser::autoMapColumns(table.headers, table.rows, preset);
    if (isA) {
        setTableA(std::move(table));
        setPresetA(preset);
        setMappingA(mapping);
    } else {
        setTableB(std::move(table));
        setPresetB(preset);
        setMappingB(mapping);
    }
}

void AppState::updatePreset(SourcePreset preset, SourceSide side) {
    const bool isA = side == SourceSide::sourceA;
    isA ? setPresetA(preset) : setPresetB(preset);
    const ParsedCSVTable* table = isA ? tableA() : tableB();
    // The preset is kept even with no table; the mapping is recomputed only once a table exists.
    if (!table) {
        return;
    }
    const ColumnMapping mapping = DirtyCSVParser::autoMapColumns(table->headers, table->rows, preset);
    isA ? setMappingA(mapping) : setMappingB(mapping);
}

void AppState::loadDemoDataset() {
    demoTask(startActiveTask(0.15, tr("Loading Stripe Payouts vs Mercury Bank demo\u2026").toStdString()));
}

QCoro::Task<> AppState::demoTask(std::stop_token stop) {
    const auto parseDemo = [this, stop](std::string_view text, std::string_view fileName) {
        return startOn(parserWorker_, this, [parser = services_.parser, text, fileName, stop] {
            return parser->parse(text, std::string(fileName), std::nullopt, std::nullopt, stop);
        });
    };
    // Both parses are queued at once; the worker serves them in turn.
    auto parseA = parseDemo(DemoDatasetProvider::stripeCSV, DemoDatasetProvider::stripeFileName);
    auto parseB = parseDemo(DemoDatasetProvider::mercuryCSV, DemoDatasetProvider::mercuryFileName);
    std::optional<ParsedCSVTable> tableA;
    std::optional<ParsedCSVTable> tableB;
    // If either parse throws, the banner shows the error and neither table is installed, so the
    // two sides never mix demo data with earlier data.
    try {
        tableA = co_await parseA;
        tableB = co_await parseB;
    } catch (const std::exception& error) {
        setBannerError(error.what());
    }
    if (tableA && tableB) {
        const ColumnMapping mappingA =
            DirtyCSVParser::autoMapColumns(tableA->headers, tableA->rows, SourcePreset::stripePayouts);
        const ColumnMapping mappingB =
            DirtyCSVParser::autoMapColumns(tableB->headers, tableB->rows, SourcePreset::mercuryBank);
        setTableA(std::move(tableA));
        setTableB(std::move(tableB));
        setPresetA(SourcePreset::stripePayouts);
        setPresetB(SourcePreset::mercuryBank);
        setMappingA(mappingA);
        setMappingB(mappingB);
        // The filter and the search are reset so that the demo result shows in full.
        setSelectedFilter(ResultFilterTab::allMatches);
        setSearchQuery("");
        co_await runReconciliationInternal(stop);
    }
    setIsWorking(false);
}

} // namespace tallyfold
