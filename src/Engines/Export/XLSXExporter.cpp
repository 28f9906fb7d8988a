#include "Engines/Export/XLSXExporter.h"

#include "Engines/Export/CSVReport.h"
#include "Engines/Export/MinimalZipWriter.h"
#include "Engines/Export/PackageParts.h"
#include "Engines/Export/SheetBuilders.h"
#include "Engines/Export/StylesPart.h"
#include "Models/Cancellation.h"
#include "Platform/AtomicFile.h"

#include <array>
#include <future>

namespace tallyfold {
namespace {

constexpr std::size_t kSheetCount = 5;
constexpr std::array<std::string_view, kSheetCount> kSheetNames{"Summary", "Matched 1-to-1", "Matched 1-to-N",
                                                                "Fuzzy Review", "Unmatched A & B"};

using PreparedEntry = MinimalZipWriter::PreparedEntry;

// The worksheets are independent, so each is built and compressed on its own
// thread. A sheet's text is dropped as soon as it is compressed, which keeps
// the peak near the sum of the sheet texts. The archive is still assembled in
// list order, so its bytes do not depend on which thread finishes first.
template <class Build> std::future<PreparedEntry> prepareSheet(Build build) {
    return std::async(std::launch::async, [build] { return MinimalZipWriter::prepareEntry(build()); });
}

} // namespace

XLSXExporter& XLSXExporter::shared() {
    static XLSXExporter instance;
    return instance;
}

XLSXExporter::XLSXExporter(Clock clock) : clock_(std::move(clock)) {}

std::string XLSXExporter::generateAuditWorkbookData(const ReconciliationResult& result,
                                                    std::string_view sourceAName,
                                                    std::string_view sourceBName,
                                                    std::stop_token stop) const {
    throwIfCancelled(stop);
    const Timestamp generatedAt = clock_ ? clock_() : std::chrono::system_clock::now();
    const auto exact = result.exactMatches();
    const auto batched = result.batchedMatches();
    const auto fuzzy = result.fuzzyMatches();

    std::array<std::future<PreparedEntry>, kSheetCount> sheets{
        prepareSheet(
            [&] { return export_detail::buildSummarySheet(result, sourceAName, sourceBName, generatedAt); }),
        prepareSheet([&] { return export_detail::buildMatchedSheet(exact); }),
        prepareSheet([&] { return export_detail::buildMatchedSheet(batched); }),
        prepareSheet([&] { return export_detail::buildMatchedSheet(fuzzy); }),
        prepareSheet([&] {
            return export_detail::buildUnmatchedSheet(result.unmatchedA, result.unmatchedB, sourceAName,
                                                      sourceBName);
        }),
    };

    std::array<PreparedEntry, kSheetCount> worksheets;
    std::size_t worksheetBytes = 0;
    for (std::size_t i = 0; i < kSheetCount; ++i) {
        worksheets[i] = sheets[i].get();
        worksheetBytes += worksheets[i].payload.size();
    }

    MinimalZipWriter writer;
    // The worksheets' payloads and a generous allowance for the small parts and headers.
    writer.reserve(worksheetBytes + 64 * 1024);
    writer.addEntry("[Content_Types].xml", export_detail::buildContentTypes(kSheetCount));
    writer.addEntry("_rels/.rels", export_detail::packageRelationshipsXML());
    writer.addEntry("xl/workbook.xml", export_detail::buildWorkbookXML(kSheetNames));
    writer.addEntry("xl/_rels/workbook.xml.rels", export_detail::buildWorkbookRels(kSheetCount));
    writer.addEntry("xl/styles.xml", stylesPartXML());
    for (std::size_t i = 0; i < kSheetCount; ++i) {
        throwIfCancelled(stop);
        writer.addPreparedEntry("xl/worksheets/sheet" + std::to_string(i + 1) + ".xml", worksheets[i]);
    }
    return writer.finalize();
}

void XLSXExporter::exportAuditWorkbook(const ReconciliationResult& result, std::string_view sourceAName,
                                       std::string_view sourceBName, const std::filesystem::path& to,
                                       std::stop_token stop) const {
    writeFileAtomically(to, generateAuditWorkbookData(result, sourceAName, sourceBName, std::move(stop)));
}

std::string XLSXExporter::generateCSVData(const ReconciliationResult& result) const {
    return export_detail::buildCSVReport(result);
}

void XLSXExporter::exportCSV(const ReconciliationResult& result, const std::filesystem::path& to) const {
    writeFileAtomically(to, generateCSVData(result));
}

} // namespace tallyfold
