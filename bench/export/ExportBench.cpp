// Measures the audit workbook and the CSV report on a synthetic result shaped
// like a `gen` reconciliation, and prints one JSON object of medians.
//
//   export-bench [--rows N] [--runs R]
//
// N (default 1,000,000) Source A rows: 59 % exact 1:1 groups (3 % of those as
// fuzzy candidates instead), 40 % in batches of four charges to one payout,
// 1 % unmatched; unrelated bank debits are 5 % of the bank rows. The figure
// for a million cells (100,000 rows of 10 columns elsewhere) is a workbook
// whose 1-to-1 sheet has 71,429 groups of 14 columns.
#include "Engines/Export/BlockDeflate.h"
#include "Engines/Export/SheetBuilders.h"
#include "Engines/Export/XLSXExporter.h"
#include "Engines/Export/ZipDeflate.h"
#include "Models/CivilCalendar.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace tallyfold {
namespace {

// Descriptions take the customer at row % 7 and the plan at row % 5, so they repeat every 35 rows.
constexpr std::string_view kCustomers[] = {"Acme Corp",       "Northwind Labs",        "Helios Analytics",
                                           "PixelCraft",      "Kestrel Design Studio", "Globex GmbH",
                                           "Redwood Partners"};
constexpr std::string_view kPlans[] = {"Annual Pro Seat", "Enterprise Plan", "Monthly License",
                                       "Team Upgrade", "Starter Plan"};

TransactionRecord record(SourceSide side, int64_t row, int64_t amount, int64_t fee, std::string description,
                         std::string reference) {
    // Dates cycle through the 365 days from 2025-01-01; the Date holds that day count times 86,400
    // seconds, and the text form is YYYY-MM-DD.
    const int64_t day = daysFromCivil(2025, 1, 1) + row % 365;
    const CivilDate civil = civilFromDays(day);
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", static_cast<int>(civil.year),
                  static_cast<int>(civil.month), static_cast<int>(civil.day));
    return TransactionRecord(Uuid::random(), row, side, Date{std::chrono::seconds{day * 86400}}, date, day,
                             amount, fee, std::move(description), std::move(reference));
}

TransactionRecord charge(int64_t row) {
    // Amounts in cents run from 500 to 4,999,999; row 1 gives 8,419 with a fee of 8,419 × 29 /
    // 1000 + 30 = 274.
    const int64_t amount = 500 + (row * 7919) % 4'999'500;
    std::string description = std::string(kCustomers[row % 7]) + " \u2014 " + std::string(kPlans[row % 5]);
    return record(SourceSide::sourceA, row + 2, amount, amount * 29 / 1000 + 30, std::move(description),
                  "ch_" + std::to_string(1'000'000'000 + row));
}

// Payouts carry no fee, and their description is the reference prefixed with "STRIPE TRANSFER ".
TransactionRecord payout(int64_t row, int64_t amount, std::string reference) {
    return record(SourceSide::sourceB, row + 5, amount, 0, "STRIPE TRANSFER " + reference,
                  std::move(reference));
}

ReconciliationResult genLikeResult(int64_t rowsA, bool withBatches) {
    std::vector<MatchGroup> matches;
    std::vector<TransactionRecord> unmatchedA;
    std::vector<TransactionRecord> unmatchedB;
    const std::vector<std::string> exactReasons{"Net after fees", "Date +1d", "Ref match"};
    int64_t rowA = 0;
    int64_t rowB = 0;
    while (rowA < rowsA) {
        // Tracing one hundred rows: roll 0 is unmatched; rolls 1, 5 and so on up to 37 each start
        // a batch of four, covering rows 1–40; rolls 41–99 become 1:1 groups. A batch that would
        // run past rowsA falls through to a 1:1 group.
        const int64_t roll = rowA % 100;
        if (roll == 0) {
            unmatchedA.push_back(charge(rowA++));
        } else if (withBatches && roll <= 40 && rowA + 4 <= rowsA) {
            std::vector<TransactionRecord> batch;
            int64_t total = 0;
            for (int i = 0; i < 4; ++i) {
                batch.push_back(charge(rowA++));
                total += batch.back().netAmountCents;
            }
            TransactionRecord bank = payout(rowB, total, "po_" + std::to_string(rowB));
            ++rowB;
            matches.emplace_back(Uuid::random(), MatchKind::batchedOneToN, MatchStatus::matched,
                                 std::move(batch), std::vector{std::move(bank)}, true, 0.98,
                                 std::vector<std::string>{"Net of fees", "Exact sum"});
        } else {
            TransactionRecord a = charge(rowA++);
            // Within the 1:1 rolls, roll % 33 == 7 holds only at 73, because 7 and 40 fall inside
            // batches; that group's payout is 17 cents off and waits for review.
            const bool fuzzy = withBatches && roll % 33 == 7;
            TransactionRecord b = payout(rowB++, a.netAmountCents + (fuzzy ? 17 : 0), a.reference.str());
            matches.emplace_back(
                Uuid::random(), fuzzy ? MatchKind::fuzzyCandidate : MatchKind::exactOneToOne,
                fuzzy ? MatchStatus::pendingReview : MatchStatus::matched, std::vector{std::move(a)},
                std::vector{std::move(b)}, true, fuzzy ? 0.83 : 1.0,
                fuzzy ? std::vector<std::string>{"Amount \u0394 +$0.17", "Date +1d", "Text 0.64"}
                      : exactReasons);
        }
        // Checked after each step, so a bank debit is added at most once per hundred A rows: when
        // rowA ends at 50 mod 100 and the bank row count is then a multiple of 19.
        if (withBatches && rowB % 19 == 0 && rowA % 100 == 50) {
            unmatchedB.push_back(record(SourceSide::sourceB, rowB++ + 5, -24900, 0,
                                        "AMAZON WEB SERVICES \u2014 MONTHLY CLOUD", "ach_aws"));
        }
    }
    ReconciliationResult result;
    result.sourceARowCount = rowsA;
    // The Source B count includes the unrelated debits, since rowB advances for them too.
    result.sourceBRowCount = rowB;
    // A fixed duration keeps the result the same from one call to the next.
    result.durationMs = 1234.5;
    result.matches = std::move(matches);
    result.unmatchedA = std::move(unmatchedA);
    result.unmatchedB = std::move(unmatchedB);
    return result;
}

// Uncompressed size of every sheet built separately, with a default timestamp; it is the
// denominator of peakOverSheetText.
std::size_t sheetTextBytes(const ReconciliationResult& result) {
    return export_detail::buildSummarySheet(result, "processor.csv", "bank.csv", Timestamp{}).size() +
           export_detail::buildMatchedSheet(result.exactMatches()).size() +
           export_detail::buildMatchedSheet(result.batchedMatches()).size() +
           export_detail::buildMatchedSheet(result.fuzzyMatches()).size() +
           export_detail::buildUnmatchedSheet(result.unmatchedA, result.unmatchedB, "processor.csv",
                                              "bank.csv")
               .size();
}

// Takes the upper middle of the sorted times, the same way the other benches do.
double medianSeconds(int runs, const std::function<void()>& work) {
    std::vector<double> seconds;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(seconds.begin(), seconds.end());
    return seconds[seconds.size() / 2];
}

// Kilobytes of a line such as "VmHWM:  123456 kB" in /proc/self/status.
int64_t statusKilobytes(std::string_view key) {
    // Returns the number after the first line that starts with key, or −1 when no line matches.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(key)) {
            const std::size_t digits = line.find_first_of("0123456789");
            int64_t value = 0;
            std::from_chars(line.data() + digits, line.data() + line.size(), value);
            return value;
        }
    }
    return -1;
}

// Peak resident memory added by `work`, in bytes: the high-water mark is reset
// first (Linux clear_refs 5).
int64_t peakMemoryAdded(const std::function<void()>& work) {
    // Writing 5 to clear_refs resets the high-water mark VmHWM to the current resident size, so
    // the peak minus VmRSS before is what the work added; both are kilobytes, hence × 1024.
    std::ofstream("/proc/self/clear_refs") << "5";
    const int64_t before = statusKilobytes("VmRSS:");
    work();
    return (statusKilobytes("VmHWM:") - before) * 1024;
}

int64_t option(int argc, char** argv, std::string_view name, int64_t fallback) {
    // A name counts only when a value follows it; stoll throws on a value that is not a number.
    for (int i = 1; i + 1 < argc; ++i) {
        if (argv[i] == name) {
            return std::stoll(argv[i + 1]);
        }
    }
    return fallback;
}

} // namespace
} // namespace tallyfold

int main(int argc, char** argv) {
    using namespace tallyfold;
    const int64_t rows = option(argc, argv, "--rows", 1'000'000);
    const int runs = static_cast<int>(option(argc, argv, "--runs", 5));
    // The clock always returns the same Timestamp, which is what lets every workbook run compare
    // byte for byte.
    const XLSXExporter exporter([] { return Timestamp{}; });

    const ReconciliationResult gen = genLikeResult(rows, true);
    const std::size_t textBytes = sheetTextBytes(gen);
    // The largest worksheet, deflated in one call on one thread as small
    // parts are, and in blocks on every core as the workbook does it.
    const std::string largestSheet = export_detail::buildMatchedSheet(gen.exactMatches());
    const double deflateSeconds = medianSeconds(runs, [&] { export_detail::rawDeflate(largestSheet); });
    const double blockDeflateSeconds =
        medianSeconds(runs, [&] { export_detail::blockDeflate(largestSheet); });
    std::string first;
    bool identical = true;
    // The first run's bytes are kept, and each later run is compared with them byte for byte.
    const double xlsxSeconds = medianSeconds(runs, [&] {
        std::string bytes = exporter.generateAuditWorkbookData(gen, "processor.csv", "bank.csv");
        if (first.empty()) {
            first = std::move(bytes);
        } else {
            identical = identical && bytes == first;
        }
    });
    // Peak memory is taken on a separate run after the timed ones.
    const int64_t peak =
        peakMemoryAdded([&] { exporter.generateAuditWorkbookData(gen, "processor.csv", "bank.csv"); });
    std::size_t csvBytes = 0;
    const double csvSeconds = medianSeconds(runs, [&] { csvBytes = exporter.generateCSVData(gen).size(); });

    // Without batches every row is a 1:1 group, except rows whose index is a multiple of 100,
    // which still go to unmatched A; there are no fuzzy groups and no bank debits.
    const ReconciliationResult flat = genLikeResult(71'429, false);
    const double flatSeconds =
        medianSeconds(runs, [&] { exporter.generateAuditWorkbookData(flat, "processor.csv", "bank.csv"); });

    // Prints a single JSON line; the MB-per-second figures divide bytes by 1e6 and then by the
    // median seconds.
    std::cout << "{\"rowsA\":" << rows << ",\"groups\":" << gen.matches.size() << ",\"runs\":" << runs
              << ",\"sheetTextBytes\":" << textBytes << ",\"xlsxBytes\":" << first.size()
              << ",\"xlsxMedianSeconds\":" << xlsxSeconds
              << ",\"byteIdentical\":" << (identical ? "true" : "false") << ",\"peakMemoryBytes\":" << peak
              << ",\"peakOverSheetText\":" << static_cast<double>(peak) / static_cast<double>(textBytes)
              << ",\"csvBytes\":" << csvBytes << ",\"csvMedianSeconds\":" << csvSeconds
              << ",\"csvMBPerSecond\":" << static_cast<double>(csvBytes) / 1e6 / csvSeconds
              << ",\"millionCellsMedianSeconds\":" << flatSeconds
              << ",\"largestSheetBytes\":" << largestSheet.size() << ",\"largestSheetDeflateMBPerSecond\":"
              << static_cast<double>(largestSheet.size()) / 1e6 / deflateSeconds
              << ",\"largestSheetBlockDeflateMBPerSecond\":"
              << static_cast<double>(largestSheet.size()) / 1e6 / blockDeflateSeconds << "}\n";
}
