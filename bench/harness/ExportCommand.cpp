/*
 * Reconciles two input files, builds the audit workbook and the CSV report from the result, and
 * writes both files. It then prints one JSON object with their byte sizes and the step timings,
 * including the two export builds.
 */
#include "BenchSupport.h"
#include "Commands.h"
#include "Engines/Export/XLSXExporter.h"
#include "Platform/AtomicFile.h"
#include "ReconcileRun.h"

namespace tallyfold::bench {

// The times of the workbook and the report are those of building their bytes;
// writing the files is not counted.
int runExport(std::span<const std::string> words) {
    // Accepts every reconcile option plus the two output paths. Both output paths are required,
    // along with exactly two input files.
    std::vector<std::string_view> options = reconcileOptions;
    options.insert(options.end(), {"--xlsx", "--csv"});
    const Arguments arguments(words, options);
    const std::vector<std::string>& files = arguments.positionals(2);
    const std::filesystem::path xlsxFile = arguments.requiredValue("--xlsx");
    const std::filesystem::path csvFile = arguments.requiredValue("--csv");

    const ReconcileRun run = reconcileFiles(arguments, files[0], files[1]);
    const XLSXExporter& exporter = XLSXExporter::shared();
    // Started after reconcileFiles, so the first lap covers only building the workbook.
    Stopwatch stopwatch;
    const std::string workbook = exporter.generateAuditWorkbookData(run.result, run.sourceA.table.fileName,
                                                                    run.sourceB.table.fileName);
    const double xlsxMs = stopwatch.lapMs();
    const std::string report = exporter.generateCSVData(run.result);
    const double csvMs = stopwatch.lapMs();
    // The files are written after both laps, keeping disk time out of the reported figures.
    writeFileAtomically(xlsxFile, workbook);
    writeFileAtomically(csvFile, report);

    Json json;
    json["xlsxBytes"] = workbook.size();
    json["csvBytes"] = report.size();
    Json timings = stepTimings(run);
    timings["xlsx"] = xlsxMs;
    timings["csv"] = csvMs;
    json["timingsMs"] = std::move(timings);
    printJson(json);
    return 0;
}

} // namespace tallyfold::bench
