#pragma once

#include "BenchSupport.h"
#include "Models/ReconciliationResult.h"
#include "SourceLoading.h"

#include <filesystem>
#include <string_view>
#include <vector>

namespace tallyfold::bench {

// Options of every command that reconciles: the two presets and a rules file.
inline const std::vector<std::string_view> reconcileOptions = {"--preset-a", "--preset-b", "--rules"};

// Both sources loaded and reconciled, with the time of each step.
struct ReconcileRun {
    LoadedSource sourceA;
    LoadedSource sourceB;
    ReconciliationResult result;
    double reconcileMs = 0;
};

// Presets from --preset-a and --preset-b (default "Stripe Payouts" and
// "Mercury Bank"); rules from the JSON file of --rules, read as stored, or the
// workbench's initial rules.
ReconcileRun reconcileFiles(const Arguments& arguments, const std::filesystem::path& fileA,
                            const std::filesystem::path& fileB);
// The same for the built-in demo files.
ReconcileRun reconcileDemo(const Arguments& arguments);

// {"parse","extract","reconcile"}: both sources' steps added up.
Json stepTimings(const ReconcileRun& run);

} // namespace tallyfold::bench
