// Per-cell cost of the amount and date readers on the notations exports use
// most, with the heap allocations per call as the "allocations" counter (it
// must stay 0 on the amount and ISO date paths).

#include "AllocationCounter.h"
#include "Engines/CSV/DirtyCSVParser.h"

#include <benchmark/benchmark.h>
#include <string>

namespace tallyfold {
namespace {

template <typename Parse> void measure(benchmark::State& state, const std::string& text, Parse parse) {
    const uint64_t before = bench::allocationCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(text.data());
        benchmark::DoNotOptimize(parse(text));
    }
    state.counters["allocations"] = benchmark::Counter(static_cast<double>(bench::allocationCount() - before),
                                                       benchmark::Counter::kAvgIterations);
}

void parseAmount(benchmark::State& state, const char* text, bool preferEuropeanDecimal) {
    measure(state, text, [=](const std::string& cell) {
        return DirtyCSVParser::parseAmountCents(cell, preferEuropeanDecimal);
    });
}

void parseDate(benchmark::State& state, const char* text, bool preferDayFirst) {
    measure(state, text,
            [=](const std::string& cell) { return DirtyCSVParser::parseDate(cell, preferDayFirst); });
}

BENCHMARK_CAPTURE(parseAmount, plain, "407.95", false);
BENCHMARK_CAPTURE(parseAmount, grouped, "1,234.56", false);
BENCHMARK_CAPTURE(parseAmount, dollar, "$1,234.56", false);
BENCHMARK_CAPTURE(parseAmount, parentheses, "(1,234.56)", false);
BENCHMARK_CAPTURE(parseAmount, european, "1.234,56", true);

BENCHMARK_CAPTURE(parseDate, iso, "2026-03-02", false);
BENCHMARK_CAPTURE(parseDate, dotted, "02.03.2026", true);
BENCHMARK_CAPTURE(parseDate, slashed, "03/15/2026", false);
BENCHMARK_CAPTURE(parseDate, monthName, "Mar 2, 2026", false);

} // namespace
} // namespace tallyfold

BENCHMARK_MAIN();
