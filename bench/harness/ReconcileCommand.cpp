/*
 * Implements the reconcile and demo commands. Each one builds a ReconcileRun, from two files or
 * from the built-in demo data, and printRun turns it into one JSON object. With --summary that
 * object holds match-group counts per kind; otherwise it holds every group with its row indices,
 * totals, variance, confidence and reasons. Both forms add the unmatched row indices of each side,
 * the subset-sum timeout count, the match rate, the net variance and the step timings.
 */
#include "BenchSupport.h"
#include "Commands.h"
#include "Models/CowList.h"
#include "Models/EnumRawValue.h"
#include "Models/MatchKind.h"
#include "Models/MatchStatus.h"
#include "ReconcileRun.h"

#include <array>

namespace tallyfold::bench {
namespace {

// Generic over the container, so one helper serves both a group's row lists and the result's
// unmatched lists. It outputs only each record's rowIndex.
template <class Records> Json rowIndices(const Records& records) {
    Json indices = Json::array();
    for (const TransactionRecord& record : records) {
        indices.push_back(record.rowIndex);
    }
    return indices;
}

Json groupJson(const MatchGroup& group) {
    Json json;
    json["kind"] = rawValue(group.kind);
    json["status"] = rawValue(group.status);
    json["a"] = rowIndices(group.sourceARows);
    json["b"] = rowIndices(group.sourceBRows);
    json["totalAGrossCents"] = group.totalAGrossCents;
    json["totalANetCents"] = group.totalANetCents;
    json["totalBCents"] = group.totalBCents;
    json["totalFeesCents"] = group.totalFeesCents;
    json["varianceCents"] = group.varianceCents;
    json["confidence"] = group.confidence;
    json["reasons"] = group.reasons;
    json["dateSpreadDays"] = group.dateSpreadDays;
    json["summaryDescription"] = group.summaryDescription();
    return json;
}

// Counts of every kind, in the kinds' own order, zeros included.
Json groupCounts(const CowList<MatchGroup>& groups) {
    // One slot per kind, indexed by the enum's underlying value. This relies on those values
    // running from zero in the order allCases lists them.
    std::array<int64_t, allCases<MatchKind>().size()> counts{};
    for (const MatchGroup& group : groups) {
        ++counts[static_cast<std::size_t>(group.kind)];
    }
    Json json;
    for (MatchKind kind : allCases<MatchKind>()) {
        json[std::string(rawValue(kind))] = counts[static_cast<std::size_t>(kind)];
    }
    return json;
}

int printRun(const ReconcileRun& run, bool summary) {
    const ReconciliationResult& result = run.result;
    Json report;
    if (summary) {
        report["groupCounts"] = groupCounts(result.matches);
    } else {
        Json groups = Json::array();
        for (const MatchGroup& group : result.matches) {
            groups.push_back(groupJson(group));
        }
        report["groups"] = std::move(groups);
    }
    report["unmatchedA"] = rowIndices(result.unmatchedA);
    report["unmatchedB"] = rowIndices(result.unmatchedB);
    report["subsetSumTimeouts"] = result.subsetSumTimeouts;
    report["matchRate"] = result.matchRate();
    report["netVarianceCents"] = result.netVarianceCents();
    report["timingsMs"] = stepTimings(run);
    printJson(report);
    return 0;
}

} // namespace

// The first file is source A and the second is source B.
int runReconcile(std::span<const std::string> words) {
    const Arguments arguments(words, reconcileOptions, {"--summary"});
    const std::vector<std::string>& files = arguments.positionals(2);
    return printRun(reconcileFiles(arguments, files[0], files[1]), arguments.flag("--summary"));
}

// Demo takes no file arguments, only the preset, rules and summary options.
int runDemo(std::span<const std::string> words) {
    const Arguments arguments(words, reconcileOptions, {"--summary"});
    arguments.positionals(0);
    return printRun(reconcileDemo(arguments), arguments.flag("--summary"));
}

} // namespace tallyfold::bench
