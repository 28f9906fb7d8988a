// Parsing speed and memory on a generated processor export. The file comes from
// `tallyfold-bench gen` (see bench/README.md); its path is taken from
// TALLYFOLD_BENCH_CSV, by default /tmp/tallyfold-1m/processor.csv.

#include "Engines/CSV/DirtyCSVParser.h"
#include "Models/UnicodeText.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace tallyfold {
namespace {

// Uses TALLYFOLD_BENCH_CSV when it is set, otherwise the fixed default path.
std::filesystem::path exportPath() {
    const char* path = std::getenv("TALLYFOLD_BENCH_CSV");
    return path ? path : "/tmp/tallyfold-1m/processor.csv";
}

const std::string& utf8Export() {
    // The static local reads the file once, on first use, and every benchmark shares it; a missing
    // file throws from inside whichever benchmark runs first.
    static const std::string bytes = [] {
        std::ifstream in(exportPath(), std::ios::binary);
        if (!in) {
            throw std::runtime_error(
                "Generate the export first: tallyfold-bench gen --rows 1000000 --out DIR");
        }
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }();
    return bytes;
}

void appendCp1252(std::string& out, std::string_view cell) {
    // nextCodePoint advances i past one code point; ASCII keeps its byte, the em dash becomes byte
    // 0x97, other code points below U+0100 become their single byte and all others become '?'.
    for (std::size_t i = 0; i < cell.size();) {
        const std::size_t start = i;
        const char32_t c = unicode::nextCodePoint(cell, i);
        if (c < 0x80) {
            out.push_back(cell[start]);
        } else if (c == U'\u2014') {
            out.push_back('\x97');
        } else {
            out.push_back(c < 0x100 ? static_cast<char>(c) : '?');
        }
    }
}

// The same rows as a European export: Windows-1252 text, semicolons between
// cells and decimal commas.
const std::string& cp1252SemicolonExport() {
    static const std::string bytes = [] {
        // The UTF-8 export is parsed once and written out again, so both files hold the same rows.
        const ParsedCSVTable table = DirtyCSVParser::shared().parse(utf8Export(), "x.csv", std::nullopt);
        std::string out;
        out.reserve(utf8Export().size());
        const auto appendRow = [&out](auto&& cells) {
            bool first = true;
            for (const std::string_view cell : cells) {
                out.append(first ? "" : ";");
                first = false;
                // A cell holding a semicolon or a quote is wrapped in quotes, and every quote
                // inside is doubled before conversion.
                const bool quoted = cell.find_first_of(";\"") != std::string_view::npos;
                out.append(quoted ? "\"" : "");
                std::string escaped;
                for (const char c : cell) {
                    escaped.append(c == '"' ? 2 : 1, c);
                }
                appendCp1252(out, escaped);
                out.append(quoted ? "\"" : "");
            }
            out.push_back('\n');
        };
        appendRow(table.headers);
        for (const CSVRows::Row row : table.rows) {
            std::vector<std::string> cells(row.begin(), row.end());
            // Dots become commas in columns 2, 3 and 4 only, e.g. "407.95" becomes "407,95".
            for (std::size_t column : {2, 3, 4}) {
                std::replace(cells[column].begin(), cells[column].end(), '.', ',');
            }
            appendRow(cells);
        }
        return out;
    }();
    return bytes;
}

void reportBytes(benchmark::State& state, const std::string& bytes) {
    // Throughput is iterations times the file size; fileMB shows which file was measured.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
    state.counters["fileMB"] = static_cast<double>(bytes.size()) / 1e6;
}

void BM_ParseUtf8(benchmark::State& state) {
    const std::string& bytes = utf8Export();
    for (auto _ : state) {
        benchmark::DoNotOptimize(DirtyCSVParser::shared().parse(bytes, "processor.csv", std::nullopt));
    }
    reportBytes(state, bytes);
}

// The same file read from disk (the page cache), as the application reads it.
void BM_ParseUtf8File(benchmark::State& state) {
    const std::string& bytes = utf8Export();
    for (auto _ : state) {
        // Parsing from the path adds reading the file to each iteration, while the bytes reported
        // stay those of the same export.
        benchmark::DoNotOptimize(DirtyCSVParser::shared().parse(exportPath()));
    }
    reportBytes(state, bytes);
}

void BM_ParseCp1252Semicolon(benchmark::State& state) {
    const std::string& bytes = cp1252SemicolonExport();
    for (auto _ : state) {
        benchmark::DoNotOptimize(DirtyCSVParser::shared().parse(bytes, "processor.csv", std::nullopt));
    }
    reportBytes(state, bytes);
}

// The full import path: parse, map columns automatically with the stripePayouts preset, then
// extract the Source A transactions.
void BM_ParseMapExtract(benchmark::State& state) {
    const std::string& bytes = utf8Export();
    for (auto _ : state) {
        const ParsedCSVTable table = DirtyCSVParser::shared().parse(bytes, "processor.csv", std::nullopt);
        const ColumnMapping mapping =
            DirtyCSVParser::autoMapColumns(table.headers, table.rows, SourcePreset::stripePayouts);
        benchmark::DoNotOptimize(
            DirtyCSVParser::shared().extractTransactions(table, SourceSide::sourceA, mapping));
    }
    reportBytes(state, bytes);
}

// Five repetitions each, with only the aggregates across them printed.
BENCHMARK(BM_ParseUtf8)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ParseUtf8File)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ParseCp1252Semicolon)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ParseMapExtract)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
} // namespace tallyfold

BENCHMARK_MAIN();
