/*
 * Tests the exporter that turns a ReconciliationResult into an audit workbook archive and a CSV
 * report, either as bytes in memory or written to a path. Each exporter gets a clock callable and,
 * optionally, a WorkPool. Fixing the clock at kMoment makes the output reproducible, so the tests
 * can compare bytes. They check that the bytes stay the same across repeated calls, copies of the
 * result and thread counts. They also check that a stop token or a failing write throws and leaves
 * the folder as it was before.
 */
#include "Engines/Export/XLSXExporter.h"
#include "ExportFixtures.h"
#include "Models/Cancellation.h"
#include "Models/FileError.h"
#include "Platform/WorkPool.h"
#include "support/FileSizeLimit.h"

#include <gmock/gmock.h>

namespace tallyfold {
namespace {

namespace fs = std::filesystem;
using testing::demoLikeResult;

// Midnight on a fixed day, used as the clock's answer so archive bytes do not vary with wall time.
const Timestamp kMoment = std::chrono::sys_days{std::chrono::year{2026} / 3 / 31};

class XLSXExporterTest : public testing::TemporaryFolderTest {
  protected:
    // Counts every entry in the temporary folder, so a test can prove that no stray or partial
    // file was left beside its target.
    std::size_t filesInFolder() const {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(folder_), fs::directory_iterator{}));
    }
};

TEST_F(XLSXExporterTest, SameResultAtTheSameMomentGivesByteIdenticalArchives) {
    const ReconciliationResult result = demoLikeResult();
    const XLSXExporter exporter([] { return kMoment; });
    const std::string first = exporter.generateAuditWorkbookData(result, "A.csv", "B.csv");
    EXPECT_EQ(exporter.generateAuditWorkbookData(result, "A.csv", "B.csv"), first);
    // A fresh exporter given a copy of the result must still match, so the bytes depend only on
    // the result and the clock reading.
    EXPECT_EQ(XLSXExporter([] {
                  return kMoment;
              }).generateAuditWorkbookData(ReconciliationResult(result), "A.csv", "B.csv"),
              first);
    // One second later must change the bytes, which shows the clock reading is written into the
    // archive.
    const XLSXExporter later([] { return kMoment + std::chrono::seconds{1}; });
    EXPECT_NE(later.generateAuditWorkbookData(result, "A.csv", "B.csv"), first);
}

// Large enough that the unmatched sheet is cut into slices and deflated in
// blocks, and the CSV report's groups are sliced too: none of it may depend on
// how many threads the pool has.
TEST_F(XLSXExporterTest, BytesDoNotDependOnTheNumberOfThreads) {
    ReconciliationResult result = demoLikeResult();
    std::vector<TransactionRecord> unmatchedA;
    std::vector<MatchGroup> matches;
    // Each step puts the same A record both into the unmatched list and into an exact one-to-one
    // group with a B record. Amounts are 1000 + i and fees cycle through 0 to 6.
    for (int64_t i = 0; i < 70'000; ++i) {
        TransactionRecord a = testing::exportRecord(SourceSide::sourceA, i + 2, "2026-03-01", 1000 + i, i % 7,
                                                    "Payout " + std::to_string(i), "R" + std::to_string(i));
        unmatchedA.push_back(a);
        matches.push_back(testing::group(MatchKind::exactOneToOne, MatchStatus::matched, {a},
                                         {testing::exportRecord(SourceSide::sourceB, i + 2, "2026-03-02",
                                                                1000 + i, 0, "Bank " + std::to_string(i))},
                                         1.0, {}));
    }
    result.unmatchedA = std::move(unmatchedA);
    result.matches = std::move(matches);

    // The single-thread pool produces the reference bytes that the 2- and 7-thread pools must
    // reproduce exactly.
    WorkPool onePool(1);
    const XLSXExporter serial([] { return kMoment; }, &onePool);
    const std::string workbook = serial.generateAuditWorkbookData(result, "A.csv", "B.csv");
    const std::string report = serial.generateCSVData(result);
    for (std::size_t threads : {2u, 7u}) {
        SCOPED_TRACE(threads);
        WorkPool pool(threads);
        const XLSXExporter exporter([] { return kMoment; }, &pool);
        // The check compares with == inside EXPECT_TRUE, so a failure does not print
        // multi-megabyte strings.
        EXPECT_TRUE(exporter.generateAuditWorkbookData(result, "A.csv", "B.csv") == workbook);
        EXPECT_TRUE(exporter.generateCSVData(result) == report);
    }
}

TEST_F(XLSXExporterTest, ExportsWriteExactlyTheGeneratedBytes) {
    const ReconciliationResult result = demoLikeResult();
    const XLSXExporter exporter([] { return kMoment; });
    exporter.exportAuditWorkbook(result, "A.csv", "B.csv", folder_ / "Audit.xlsx");
    exporter.exportCSV(result, folder_ / "Report.csv");
    EXPECT_EQ(testing::readFile(folder_ / "Audit.xlsx"),
              exporter.generateAuditWorkbookData(result, "A.csv", "B.csv"));
    EXPECT_EQ(testing::readFile(folder_ / "Report.csv"), exporter.generateCSVData(result));
    // Only the two targets may exist afterwards, with no leftover temporary file.
    EXPECT_EQ(filesInFolder(), 2u);
}

TEST_F(XLSXExporterTest, CancelledBeforeTheSheetsAreBuiltWritesNothing) {
    std::stop_source stop;
    // The stop is requested before the call, so both the in-memory and the file export must throw
    // before writing anything.
    stop.request_stop();
    const XLSXExporter exporter([] { return kMoment; });
    EXPECT_THROW(exporter.generateAuditWorkbookData(demoLikeResult(), "A", "B", stop.get_token()), Cancelled);
    EXPECT_THROW(
        exporter.exportAuditWorkbook(demoLikeResult(), "A", "B", folder_ / "Audit.xlsx", stop.get_token()),
        Cancelled);
    EXPECT_EQ(filesInFolder(), 0u);
}

// The clock is read once the sheets are under way, so a stop requested there
// is seen at the check before the first worksheet entry.
TEST_F(XLSXExporterTest, CancelledWhileTheSheetsAreBuiltLeavesAnEarlierFileAlone) {
    std::stop_source stop;
    const XLSXExporter exporter([&stop] {
        stop.request_stop();
        return kMoment;
    });
    // This earlier content must survive the cancelled export untouched.
    testing::writeFile(folder_ / "Audit.xlsx", "earlier");
    EXPECT_THROW(
        exporter.exportAuditWorkbook(demoLikeResult(), "A", "B", folder_ / "Audit.xlsx", stop.get_token()),
        Cancelled);
    EXPECT_EQ(testing::readFile(folder_ / "Audit.xlsx"), "earlier");
    EXPECT_EQ(filesInFolder(), 1u);
}

// A file-size limit makes the write fail half way, whoever runs the test
// (permissions would not stop root).
TEST_F(XLSXExporterTest, WriteFailingHalfWayLeavesTheEarlierFileWholeAndNamesTheFile) {
    const XLSXExporter exporter([] { return kMoment; });
    const ReconciliationResult result = demoLikeResult();
    // Each case pairs a target name with the export that writes it, so both writers face the same
    // failure.
    const struct {
        const char* fileName;
        std::function<void(const fs::path&)> write;
    } cases[] = {
        {"Audit.xlsx",
         [&](const fs::path& to) {
             exporter.exportAuditWorkbook(result, "A", "B", to);
         }},
        {"Report.csv",
         [&](const fs::path& to) {
             exporter.exportCSV(result, to);
         }},
    };
    for (const auto& c : cases) {
        const fs::path target = folder_ / c.fileName;
        testing::writeFile(target, "earlier contents");
        std::string message;
        try {
            // The limit is built inside the try block, so it is released on leaving the block,
            // before the target is read back.
            const testing::FileSizeLimit limit(64);
            c.write(target);
        } catch (const FileError& error) {
            message = error.what();
        }

        // If no FileError was thrown, message stays empty and this check fails, so the test also
        // fails when the write does not fail.
        EXPECT_THAT(message, ::testing::HasSubstr(c.fileName));
        EXPECT_EQ(testing::readFile(target), "earlier contents");
    }
    EXPECT_EQ(filesInFolder(), 2u);
}

TEST_F(XLSXExporterTest, MissingFolderIsAFileErrorNotACrash) {
    // This exporter is default-constructed, without a clock or pool. The parent folder "gone"
    // never exists, so opening the target must fail as a FileError.
    const XLSXExporter exporter;
    EXPECT_THROW(exporter.exportAuditWorkbook(demoLikeResult(), "A", "B", folder_ / "gone" / "Audit.xlsx"),
                 FileError);
    EXPECT_THROW(exporter.exportCSV(demoLikeResult(), folder_ / "gone" / "Report.csv"), FileError);
}

} // namespace
} // namespace tallyfold
