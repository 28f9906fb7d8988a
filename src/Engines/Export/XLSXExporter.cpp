/*
 * Builds the five-sheet .xlsx audit workbook and the CSV report from a reconciliation result. Each
 * worksheet has its own builder, and all five run concurrently on the work pool. The Summary sheet
 * is built as whole text and then prepared. The other four are written into a DeflatingSink, which
 * compresses them as they are produced. The writer then gets the fixed package parts and the
 * worksheets in a fixed order, so the archive bytes are the same whichever builder finishes first.
 * The export methods pass these bytes to a single atomic file write.
 */
#include "Engines/Export/XLSXExporter.h"

#include "Engines/Export/CSVReport.h"
#include "Engines/Export/DeflatingSink.h"
#include "Engines/Export/MinimalZipWriter.h"
#include "Engines/Export/PackageParts.h"
#include "Engines/Export/SheetBuilders.h"
#include "Engines/Export/StylesPart.h"
#include "Models/Cancellation.h"
#include "Platform/AtomicFile.h"
#include "Platform/WorkPool.h"

#include <array>
#include <functional>

namespace tallyfold {
namespace {

// The order of these names must match the order of the builders below, because sheet i+1 holds
// builders[i]'s output.
constexpr std::size_t kSheetCount = 5;
constexpr std::array<std::string_view, kSheetCount> kSheetNames{"Summary", "Matched 1-to-1", "Matched 1-to-N",
                                                                "Fuzzy Review", "Unmatched A & B"};

using PreparedEntry = MinimalZipWriter::PreparedEntry;

} // namespace

// A function-local static is constructed once, on first use, with the default clock and the shared
// pool.
XLSXExporter& XLSXExporter::shared() {
    static XLSXExporter instance;
    return instance;
}

// A null pool falls back to the shared pool, so pool_ is never null.
XLSXExporter::XLSXExporter(Clock clock, WorkPool* pool)
    : clock_(std::move(clock)), pool_(pool != nullptr ? pool : &WorkPool::shared()) {}

std::string XLSXExporter::generateAuditWorkbookData(const ReconciliationResult& result,
                                                    std::string_view sourceAName,
                                                    std::string_view sourceBName,
                                                    std::stop_token stop) const {
    throwIfCancelled(stop);
    // Read once here; only the Summary builder uses it.
    const Timestamp generatedAt = clock_ ? clock_() : std::chrono::system_clock::now();
    // Fetched before the parallel step, so each builder reads these locals by reference from this
    // frame.
    const auto exact = result.exactMatches();
    const auto batched = result.batchedMatches();
    const auto fuzzy = result.fuzzyMatches();

    // The worksheets are independent, so they are built and compressed side by
    // side. The long ones are deflated while they are built, so a sheet's text
    // is never whole in memory. The archive is still assembled in list order,
    // so its bytes do not depend on which sheet finishes first.
    WorkPool& pool = *pool_;
    // Runs a builder against a fresh DeflatingSink and returns the finished prepared entry,
    // already compressed.
    const auto deflated = [&pool](const auto& build) {
        export_detail::DeflatingSink sink(pool);
        build(sink);
        return std::move(sink).finish();
    };
    using Sink = export_detail::TextSink;
    // Index i produces sheet i+1: Summary, 1-to-1, 1-to-N, fuzzy, unmatched.
    const std::array<std::function<PreparedEntry()>, kSheetCount> builders{
        [&] {
            return MinimalZipWriter::prepareEntry(
                export_detail::buildSummarySheet(result, sourceAName, sourceBName, generatedAt), pool);
        },
        [&] { return deflated([&](Sink& sink) { export_detail::buildMatchedSheet(exact, sink, pool); }); },
        [&] { return deflated([&](Sink& sink) { export_detail::buildMatchedSheet(batched, sink, pool); }); },
        [&] { return deflated([&](Sink& sink) { export_detail::buildMatchedSheet(fuzzy, sink, pool); }); },
        [&] {
            return deflated([&](Sink& sink) {
                export_detail::buildUnmatchedSheet(result.unmatchedA, result.unmatchedB, sourceAName,
                                                   sourceBName, sink, pool);
            });
        },
    };
    // Each task writes only its own slot, so the array needs no locking.
    std::array<PreparedEntry, kSheetCount> worksheets;
    pool.parallelFor(kSheetCount, [&](std::size_t i) { worksheets[i] = builders[i](); });
    // The total compressed payload size, used to size the writer's buffer once.
    std::size_t worksheetBytes = 0;
    for (const PreparedEntry& worksheet : worksheets) {
        worksheetBytes += worksheet.payload.size();
    }

    MinimalZipWriter writer;
    // The worksheets' payloads and a generous allowance for the small parts and headers.
    writer.reserve(worksheetBytes + 64 * 1024);
    // The sheet count given here has to agree with the sheetN.xml entries added below.
    writer.addEntry("[Content_Types].xml", export_detail::buildContentTypes(kSheetCount));
    writer.addEntry("_rels/.rels", export_detail::packageRelationshipsXML());
    writer.addEntry("xl/workbook.xml", export_detail::buildWorkbookXML(kSheetNames));
    writer.addEntry("xl/_rels/workbook.xml.rels", export_detail::buildWorkbookRels(kSheetCount));
    writer.addEntry("xl/styles.xml", stylesPartXML());
    for (std::size_t i = 0; i < kSheetCount; ++i) {
        // A stop requested while the sheets were being built is caught here, before the first
        // worksheet is added.
        throwIfCancelled(stop);
        // For example, i = 0 gives "xl/worksheets/sheet1.xml".
        writer.addPreparedEntry("xl/worksheets/sheet" + std::to_string(i + 1) + ".xml", worksheets[i]);
    }
    return writer.finalize();
}

void XLSXExporter::exportAuditWorkbook(const ReconciliationResult& result, std::string_view sourceAName,
                                       std::string_view sourceBName, const std::filesystem::path& to,
                                       std::stop_token stop) const {
    // The bytes are fully built before the write, so a cancellation or zip error never reaches the
    // file.
    writeFileAtomically(to, generateAuditWorkbookData(result, sourceAName, sourceBName, std::move(stop)));
}

std::string XLSXExporter::generateCSVData(const ReconciliationResult& result) const {
    // Takes no stop token, so the CSV report cannot be cancelled.
    return export_detail::buildCSVReport(result, *pool_);
}

void XLSXExporter::exportCSV(const ReconciliationResult& result, const std::filesystem::path& to) const {
    writeFileAtomically(to, generateCSVData(result));
}

} // namespace tallyfold
