/*
 * Builds a ReconcileRun, either from two CSV files or from the built-in demo data. Both paths
 * share the reconcile template and differ only in the loader they pass, which is called once per
 * side. Presets and rules are resolved first, then both sources are loaded, and then the engine
 * reconciles the extracted records. The parse, extract and reconcile times are kept so stepTimings
 * can add up each step over both sources.
 */
#include "ReconcileRun.h"

#include "Engines/CSV/DemoDatasetProvider.h"
#include "Engines/Reconciliation/ReconciliationEngine.h"
#include "Models/MatchingRules.h"
#include "Models/TemplateCoding.h"

namespace tallyfold::bench {
namespace {

SourcePreset presetOption(const Arguments& arguments, std::string_view option, std::string_view fallback) {
    return presetNamed(arguments.value(option).value_or(std::string(fallback)));
}

MatchingRules rulesOption(const Arguments& arguments) {
    const auto file = arguments.value("--rules");
    return file ? TemplateCoding::decodeMatchingRules(readFile(*file)) : MatchingRules();
}

template <class Load> ReconcileRun reconcile(const Arguments& arguments, Load load) {
    // Options are checked before any work starts.
    const SourcePreset presetA = presetOption(arguments, "--preset-a", "Stripe Payouts");
    const SourcePreset presetB = presetOption(arguments, "--preset-b", "Mercury Bank");
    const MatchingRules rules = rulesOption(arguments);
    // Braced initialization evaluates left to right, so source A is loaded before source B, and a
    // fault in A is reported first.
    ReconcileRun run{load(presetA, SourceSide::sourceA), load(presetB, SourceSide::sourceB), {}, 0};
    Stopwatch stopwatch;
    // The records are moved into the engine, which leaves each LoadedSource's records empty
    // afterwards. Its table and mapping stay intact.
    run.result = ReconciliationEngine::shared().reconcile(std::move(run.sourceA.records),
                                                          std::move(run.sourceB.records), rules);
    run.reconcileMs = stopwatch.lapMs();
    return run;
}

} // namespace

ReconcileRun reconcileFiles(const Arguments& arguments, const std::filesystem::path& fileA,
                            const std::filesystem::path& fileB) {
    // The lambda captures the paths by reference. This is fine because reconcile calls it before
    // returning.
    return reconcile(arguments, [&](SourcePreset preset, SourceSide side) {
        return loadSource(side == SourceSide::sourceA ? fileA : fileB, preset, side);
    });
}

ReconcileRun reconcileDemo(const Arguments& arguments) {
    return reconcile(arguments, [](SourcePreset preset, SourceSide side) {
        const bool isA = side == SourceSide::sourceA;
        return loadSource(
            isA ? DemoDatasetProvider::stripeCSV : DemoDatasetProvider::mercuryCSV,
            std::string(isA ? DemoDatasetProvider::stripeFileName : DemoDatasetProvider::mercuryFileName),
            preset, side);
    });
}

Json stepTimings(const ReconcileRun& run) {
    Json timings;
    timings["parse"] = run.sourceA.parseMs + run.sourceB.parseMs;
    timings["extract"] = run.sourceA.extractMs + run.sourceB.extractMs;
    timings["reconcile"] = run.reconcileMs;
    return timings;
}

} // namespace tallyfold::bench
