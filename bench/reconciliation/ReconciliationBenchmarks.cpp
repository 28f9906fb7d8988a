// Reconciliation speed on generated exports and the subset-sum search on its
// hardest inputs. The exports come from the same generator as
// `tallyfold-bench gen`, parsed and extracted once before timing.

#include "Engines/CSV/DirtyCSVParser.h"
#include "Engines/Reconciliation/ReconciliationEngine.h"
#include "ExportPairGenerator.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <map>
#include <random>

namespace tallyfold {
namespace {

struct Sources {
    std::vector<TransactionRecord> a;
    std::vector<TransactionRecord> b;
};

std::vector<TransactionRecord> extract(const std::string& text, SourcePreset preset, SourceSide side) {
    const DirtyCSVParser& parser = DirtyCSVParser::shared();
    const ParsedCSVTable table = parser.parse(text, "generated.csv", std::nullopt);
    return parser.extractTransactions(table, side,
                                      DirtyCSVParser::autoMapColumns(table.headers, table.rows, preset));
}

// One generated pair per (rows, days), kept for every benchmark that uses it.
const Sources& generated(int64_t rows, int64_t days) {
    static std::map<std::pair<int64_t, int64_t>, Sources> cache;
    auto [it, inserted] = cache.try_emplace({rows, days});
    if (inserted) {
        const bench::ExportPair pair = bench::generateExportPair({.rows = rows, .seed = 1, .days = days});
        it->second.a = extract(pair.processorCSV, SourcePreset::stripePayouts, SourceSide::sourceA);
        it->second.b = extract(pair.bankCSV, SourcePreset::mercuryBank, SourceSide::sourceB);
    }
    return it->second;
}

void reconcileGenerated(benchmark::State& state, int64_t days) {
    const Sources& sources = generated(state.range(0), days);
    ReconciliationResult result;
    for (auto _ : state) {
        // The engine takes its records by value, as the workbench moves them
        // in: the copies, and freeing the previous result, stay outside the timing.
        state.PauseTiming();
        std::vector<TransactionRecord> a = sources.a;
        std::vector<TransactionRecord> b = sources.b;
        result = {};
        state.ResumeTiming();
        result = ReconciliationEngine::shared().reconcile(std::move(a), std::move(b), MatchingRules{});
        benchmark::DoNotOptimize(result);
    }
    state.counters["aRows"] = static_cast<double>(sources.a.size());
    state.counters["bRows"] = static_cast<double>(sources.b.size());
    state.counters["groups"] = static_cast<double>(result.matches.size());
    state.counters["timeouts"] = static_cast<double>(result.subsetSumTimeouts);
    state.counters["matchRate"] = result.matchRate();
}

// A year of charges and their bank rows: the whole run.
void BM_ReconcileYear(benchmark::State& state) {
    reconcileGenerated(state, 365);
}
BENCHMARK(BM_ReconcileYear)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every charge on one day, about one batch payout per ten charges: growth
// from 2,000 to 20,000 charges should stay linear.
void BM_ReconcileDenseDay(benchmark::State& state) {
    reconcileGenerated(state, 1);
}
BENCHMARK(BM_ReconcileDenseDay)->Arg(2'000)->Arg(20'000)->Unit(benchmark::kMillisecond)->UseRealTime();

// 40 even amounts close together and an odd target that ten of them could
// almost make: no subset can match, and there are far too many to try, so the
// search runs to its deadline. Reports how far past the deadline it stopped.
void BM_SubsetSumAdversarial(benchmark::State& state) {
    const int64_t timeoutMs = state.range(0);
    std::vector<std::pair<int64_t, int64_t>> candidates;
    for (int64_t i = 0; i < 40; ++i) {
        candidates.emplace_back(i, 100'000 + 2 * i * 13);
    }
    double worstOvershootMs = 0;
    int64_t timeouts = 0;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        const SubsetSumOutcome outcome =
            ReconciliationEngine::findBoundedSubsetSum(candidates, 1'005'001, 0, 10, timeoutMs);
        const double elapsedMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        worstOvershootMs = std::max(worstOvershootMs, elapsedMs - static_cast<double>(timeoutMs));
        timeouts += outcome.timedOut ? 1 : 0;
    }
    state.counters["worstOvershootMs"] = worstOvershootMs;
    state.counters["timedOutShare"] = static_cast<double>(timeouts) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SubsetSumAdversarial)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();

// An exact batch of 2 to 6 hidden among random amounts, as many candidates as the argument.
void BM_SubsetSumExactBatch(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    std::mt19937_64 random(7);
    std::uniform_int_distribution<int64_t> amount(500, 5'000'000);
    constexpr int instances = 64;
    std::vector<std::vector<std::pair<int64_t, int64_t>>> inputs(instances);
    std::vector<int64_t> targets(instances);
    for (int n = 0; n < instances; ++n) {
        for (std::size_t i = 0; i < count; ++i) {
            inputs[n].emplace_back(static_cast<int64_t>(i), amount(random));
        }
        const std::size_t size = 2 + static_cast<std::size_t>(n % 5);
        for (std::size_t k = 0; k < size; ++k) {
            targets[n] += inputs[n][(k * 37 + static_cast<std::size_t>(n)) % count].second;
        }
    }
    int64_t found = 0;
    int64_t timeouts = 0;
    int n = 0;
    for (auto _ : state) {
        const SubsetSumOutcome outcome =
            ReconciliationEngine::findBoundedSubsetSum(inputs[n], targets[n], 0, 6, 200);
        found += outcome.indices ? 1 : 0;
        timeouts += outcome.timedOut ? 1 : 0;
        n = (n + 1) % instances;
    }
    state.counters["foundShare"] = static_cast<double>(found) / static_cast<double>(state.iterations());
    state.counters["timeouts"] = static_cast<double>(timeouts);
}
BENCHMARK(BM_SubsetSumExactBatch)->Arg(40)->Arg(200)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tallyfold

BENCHMARK_MAIN();
