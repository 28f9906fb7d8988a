/*
 * Implements the parse command. It loads one CSV file as source A with a chosen preset (default
 * "Generic CSV") and reports what the parser found: encoding, delimiter, skipped preamble rows,
 * headers, row count, decimal and date hints, and the auto-mapped columns. With --summary it
 * prints only the record count and the sum of amounts. Otherwise it prints every extracted record,
 * followed by the parse and extract timings.
 */
#include "BenchSupport.h"
#include "Commands.h"
#include "Models/SaturatingMath.h"
#include "SourceLoading.h"

namespace tallyfold::bench {
namespace {

// An absent optional becomes JSON null rather than being left out, so every key is always present.
// The same helper serves the record's optional day number.
Json optionalColumn(const std::optional<int64_t>& column) {
    return column ? Json(*column) : Json(nullptr);
}

Json mappingJson(const ColumnMapping& mapping) {
    Json json;
    json["dateColumn"] = optionalColumn(mapping.dateColumn);
    json["amountColumn"] = optionalColumn(mapping.amountColumn);
    json["feeColumn"] = optionalColumn(mapping.feeColumn);
    json["descriptionColumn"] = optionalColumn(mapping.descriptionColumn);
    json["referenceColumn"] = optionalColumn(mapping.referenceColumn);
    json["invertAmountSign"] = mapping.invertAmountSign;
    return json;
}

Json recordJson(const TransactionRecord& record) {
    Json json;
    json["rowIndex"] = record.rowIndex;
    json["dateString"] = record.dateString;
    json["dayNumber"] = optionalColumn(record.dayNumber);
    json["amountCents"] = record.amountCents;
    json["feeCents"] = record.feeCents;
    json["netAmountCents"] = record.netAmountCents;
    json["description"] = record.description;
    json["reference"] = record.reference;
    json["normalizedTokens"] = record.normalizedTokens;
    return json;
}

} // namespace

int runParse(std::span<const std::string> words) {
    const Arguments arguments(words, {"--preset"}, {"--summary"});
    // Exactly one positional word is asked for, the file path, so front() reads it.
    const std::string file = arguments.positionals(1).front();
    const SourcePreset preset = presetNamed(arguments.value("--preset").value_or("Generic CSV"));
    const LoadedSource source = loadSource(file, preset, SourceSide::sourceA);
    const ParsedCSVTable& table = source.table;

    Json report;
    report["fileName"] = table.fileName;
    report["encodingName"] = table.encodingName;
    report["delimiter"] = table.delimiter;
    report["skippedPreambleRows"] = table.skippedPreambleRows;
    report["headers"] = table.headers;
    report["rowCount"] = table.rowCount();
    report["isEuropeanDecimalHint"] = table.isEuropeanDecimalHint;
    report["prefersDayFirstDate"] = table.prefersDayFirstDate;
    report["mapping"] = mappingJson(source.mapping);
    // A summary builds no per-record JSON, which keeps the output small for large files. The sum
    // goes through addSaturating rather than plain addition.
    if (arguments.flag("--summary")) {
        int64_t sum = 0;
        for (const TransactionRecord& record : source.records) {
            sum = addSaturating(sum, record.amountCents);
        }
        report["recordCount"] = source.records.size();
        report["amountCentsSum"] = sum;
    } else {
        Json records = Json::array();
        for (const TransactionRecord& record : source.records) {
            records.push_back(recordJson(record));
        }
        report["records"] = std::move(records);
    }
    report["timingsMs"] = {{"parse", source.parseMs}, {"extract", source.extractMs}};
    printJson(report);
    return 0;
}

} // namespace tallyfold::bench
