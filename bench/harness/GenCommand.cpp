/*
 * Implements the gen command, which generates a processor export and a bank statement from a seed
 * and writes them into a folder. Options are read first, the pair is generated in memory, and only
 * then is the folder created and both files written. A JSON report follows, with row, byte, payout
 * and charge counts and the time spent generating and writing.
 */
#include "BenchSupport.h"
#include "Commands.h"
#include "ExportPairGenerator.h"
#include "Platform/AtomicFile.h"

#include <filesystem>
#include <limits>

namespace tallyfold::bench {

int runGen(std::span<const std::string> words) {
    const Arguments arguments(words, {"--rows", "--seed", "--out", "--days"});
    arguments.positionals(0);
    ExportPairSettings settings;
    // --rows is required and may be 0; --seed and --days fall back to 1 and 365, so the same
    // options give the same files.
    settings.rows = arguments.requiredInteger("--rows", 0, 100'000'000);
    // The range stops at the largest int64_t, so the cast to uint64_t never changes the value.
    settings.seed = static_cast<uint64_t>(
        arguments.integer("--seed", 0, std::numeric_limits<int64_t>::max()).value_or(1));
    settings.days = arguments.integer("--days", 1, 36'500).value_or(365);
    const std::filesystem::path folder = arguments.requiredValue("--out");

    Stopwatch stopwatch;
    const ExportPair pair = generateExportPair(settings);
    // This first lap times generation alone; the next one covers creating the folder and writing
    // both files.
    const double generateMs = stopwatch.lapMs();
    std::filesystem::create_directories(folder);
    const std::filesystem::path processorFile = folder / "processor.csv";
    const std::filesystem::path bankFile = folder / "bank.csv";
    writeFileAtomically(processorFile, pair.processorCSV);
    writeFileAtomically(bankFile, pair.bankCSV);
    const double writeMs = stopwatch.lapMs();

    Json report;
    report["processorFile"] = processorFile.string();
    report["bankFile"] = bankFile.string();
    report["processorRows"] = pair.processorRows;
    report["bankRows"] = pair.bankRows;
    report["processorBytes"] = pair.processorCSV.size();
    report["bankBytes"] = pair.bankCSV.size();
    report["singlePayouts"] = pair.singlePayouts;
    report["batchPayouts"] = pair.batchPayouts;
    report["batchedCharges"] = pair.batchedCharges;
    report["differingPayouts"] = pair.differingPayouts;
    report["bankDebits"] = pair.bankDebits;
    report["unpaidCharges"] = pair.unpaidCharges;
    report["timingsMs"] = {{"generate", generateMs}, {"write", writeMs}};
    printJson(report);
    return 0;
}

} // namespace tallyfold::bench
