/*
 * Shared helpers for the export tests. They build records and match groups with fresh random ids,
 * make a hand-made result shaped like a reconciliation of the demo data, and run a real parse and
 * reconcile of the bundled demo CSVs. A gtest fixture gives each test its own empty temporary
 * folder. Other helpers raw-inflate deflate streams, read and write whole files, and run a Python
 * export script through the shell, returning what it prints.
 */
#include "ExportFixtures.h"

#include "Engines/CSV/DemoDatasetProvider.h"
#include "Engines/CSV/DirtyCSVParser.h"
#include "Engines/Reconciliation/ReconciliationEngine.h"
#include "Models/CivilCalendar.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <zlib.h>

namespace tallyfold::testing {

namespace fs = std::filesystem;

// isoDate must have digits at 0–3, 5–6 and 8–9, as in yyyy-mm-dd, or std::stoll throws. The date
// is midnight of that day in seconds: 2026-03-02 is day 20514, or 1,772,409,600 seconds.
// dateString keeps the text as given.
TransactionRecord exportRecord(SourceSide side, int64_t rowIndex, std::string_view isoDate,
                               int64_t amountCents, int64_t feeCents, std::string description,
                               std::string reference) {
    const auto number = [&](std::size_t pos, std::size_t width) {
        return std::stoll(std::string(isoDate.substr(pos, width)));
    };
    const int64_t day = daysFromCivil(number(0, 4), number(5, 2), number(8, 2));
    return TransactionRecord(Uuid::random(), rowIndex, side, Date{std::chrono::seconds{day * 86400}},
                             std::string(isoDate), day, amountCents, feeCents, std::move(description),
                             std::move(reference));
}

MatchGroup group(MatchKind kind, MatchStatus status, std::vector<TransactionRecord> a,
                 std::vector<TransactionRecord> b, double confidence, std::vector<std::string> reasons) {
    // Each call gets a new random id, so two groups built from the same arguments still differ.
    return MatchGroup(Uuid::random(), kind, status, std::move(a), std::move(b), true, confidence,
                      std::move(reasons));
}

// Amounts are chosen so the numbers agree. Each exact group's Source B amount is Source A gross
// less fee: 49000 - 1451 = 47549. The first batch sums to 53700 - 1647 = 52053. The Globex pair
// differs by 63085 - 63043 = 42 cents, matching its "+$0.42" reason.
ReconciliationResult demoLikeResult() {
    const auto a = [](int64_t line, std::string_view date, int64_t amount, int64_t fee, std::string text,
                      std::string ref) {
        return exportRecord(SourceSide::sourceA, line, date, amount, fee, std::move(text), std::move(ref));
    };
    // Source B records always carry a zero fee.
    const auto b = [](int64_t line, std::string_view date, int64_t amount, std::string text,
                      std::string ref) {
        return exportRecord(SourceSide::sourceB, line, date, amount, 0, std::move(text), std::move(ref));
    };
    const std::vector<std::string> exactReasons{"Net after fees", "Date +1d", "Ref match"};
    const std::vector<std::string> batchReasons{"Net of fees", "Exact sum"};

    ReconciliationResult result;
    result.matches = std::vector<MatchGroup>{
        group(MatchKind::exactOneToOne, MatchStatus::matched,
              {a(2, "2026-03-02", 49000, 1451, "Acme Corp \u2014 Annual Pro Seat", "ch_3Qx81A")},
              {b(6, "2026-03-03", 47549, "STRIPE TRANSFER \u2014 ACME CORP", "ch_3Qx81A")}, 1.0,
              exactReasons),
        group(MatchKind::exactOneToOne, MatchStatus::matched,
              {a(3, "2026-03-03", 120000, 3510, "Northwind Labs Enterprise Plan", "ch_3Qx82B")},
              {b(7, "2026-03-04", 116490, "STRIPE PAYOUT NORTHWIND LABS", "ch_3Qx82B")}, 1.0, exactReasons),
        group(MatchKind::exactOneToOne, MatchStatus::matched,
              {a(7, "2026-03-10", 250000, 7280, "Helios Analytics Q1 Invoice #1042", "ch_3Qx86F")},
              {b(9, "2026-03-11", 242720, "STRIPE PAYOUT HELIOS ANALYTICS #1042", "ch_3Qx86F")}, 1.0,
              exactReasons),
        group(MatchKind::batchedOneToN, MatchStatus::matched,
              {a(4, "2026-03-05", 14900, 462, "Indie Studio Monthly License", "ch_3Qx83C"),
               a(5, "2026-03-05", 29900, 897, "PixelCraft Team Upgrade", "ch_3Qx84D"),
               a(6, "2026-03-06", 8900, 288, "DevOps Co Starter Plan", "ch_3Qx85E")},
              {b(8, "2026-03-07", 52053, "STRIPE BATCH PAYOUT #PO-8841 (3 CHARGES)", "po_8841")}, 0.98,
              batchReasons),
        group(MatchKind::batchedOneToN, MatchStatus::matched,
              {a(8, "2026-03-12", 7900, 259, "BrightPath Solo Seat", "ch_3Qx87G"),
               a(9, "2026-03-12", 19900, 607, "CloudScale Team Plan", "ch_3Qx88H"),
               a(10, "2026-03-13", 34900, 1042, "Vanguard Media Annual", "ch_3Qx89I"),
               a(11, "2026-03-13", 12900, 404, "Kestrel Design Studio", "ch_3Qx90J")},
              {b(10, "2026-03-14", 73288, "STRIPE BATCH PAYOUT #PO-8892 (4 CHARGES)", "po_8892")}, 0.98,
              batchReasons),
        group(MatchKind::fuzzyCandidate, MatchStatus::pendingReview,
              {a(12, "2026-03-18", 65000, 1915, "Globex GmbH \u2014 EUR Card Settlement", "ch_3Qx91K")},
              {b(11, "2026-03-20", 63043, "STRIPE TRANSFER GLOBEX GMBH FX ADJ", "po_fx_91")}, 0.8125,
              {"Amount \u0394 +$0.42", "Date +2d", "Text 0.71"}),
        group(MatchKind::fuzzyCandidate, MatchStatus::pendingReview,
              {a(13, "2026-03-21", 42000, 1248, "Redwood Partners Consulting", "ch_3Qx92L")},
              {b(12, "2026-03-25", 40752, "STRIPE SETTLEMENT REDWOOD PARTNERS", "po_rw_92")}, 0.78,
              {"Exact amount", "Date +4d"}),
    };
    result.unmatchedA = std::vector<TransactionRecord>{
        a(14, "2026-03-28", 89000, 2611, "In-Transit Payout \u2014 Horizon AI", "ch_3Qx93M")};
    result.unmatchedB = std::vector<TransactionRecord>{
        b(13, "2026-03-26", -24900, "AMAZON WEB SERVICES \u2014 MONTHLY CLOUD", "ach_aws_03"),
        b(14, "2026-03-29", -12000, "LINEAR ORBIT INC \u2014 WORKSPACE BILLING", "card_lin_03")};
    result.durationMs = 12.25;
    // Thirteen Source A and nine Source B records appear in the groups and unmatched lists above,
    // which these counts restate.
    result.sourceARowCount = 13;
    result.sourceBRowCount = 9;
    return result;
}

// Each demo table is parsed, mapped with its source preset and extracted inside the lambda. The
// table is destroyed on return while its records are kept. Reconciliation uses default
// MatchingRules.
ReconciliationResult reconciledDemo() {
    const DirtyCSVParser& parser = DirtyCSVParser::shared();
    const auto records = [&](std::string_view text, std::string_view name, SourcePreset preset,
                             SourceSide side) {
        const ParsedCSVTable table = parser.parse(text, std::string(name), std::nullopt);
        return parser.extractTransactions(table, side,
                                          DirtyCSVParser::autoMapColumns(table.headers, table.rows, preset));
    };
    return ReconciliationEngine::shared().reconcile(
        records(DemoDatasetProvider::stripeCSV, DemoDatasetProvider::stripeFileName,
                SourcePreset::stripePayouts, SourceSide::sourceA),
        records(DemoDatasetProvider::mercuryCSV, DemoDatasetProvider::mercuryFileName,
                SourcePreset::mercuryBank, SourceSide::sourceB),
        MatchingRules{});
}

void TemporaryFolderTest::SetUp() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Process id, suite and test name keep concurrent runs and tests out of each other's folders.
    // Any leftover from an earlier run is removed before the folder is made.
    folder_ = fs::temp_directory_path() / ("tallyfold-export-" + std::to_string(::getpid()) + "-" +
                                           info->test_suite_name() + "-" + info->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
}

void TemporaryFolderTest::TearDown() {
    fs::remove_all(folder_);
}

// Window bits of -15 tell zlib to expect raw deflate with no header or trailer. The one spare
// output byte lets excess output show up as a longer result instead of being cut off. Leftover
// input after the final block is reported as a failure.
std::string inflateRaw(const std::string& deflated, std::size_t size) {
    std::string out(size + 1, '\0');
    z_stream stream{};
    EXPECT_EQ(inflateInit2(&stream, -15), Z_OK);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(deflated.data()));
    stream.avail_in = static_cast<uInt>(deflated.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(inflate(&stream, Z_FINISH), Z_STREAM_END);
    EXPECT_EQ(stream.avail_in, 0u) << "bytes left after the final block";
    out.resize(stream.total_out);
    inflateEnd(&stream);
    return out;
}

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// Binary mode writes the bytes unchanged, and an existing file is truncated first.
void writeFile(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

namespace {

// Single quotes around every argument; a single quote inside is closed,
// escaped and reopened.
std::string shellQuoted(std::string_view text) {
    std::string out = "'";
    for (char c : text) {
        if (c == '\'') {
            out.append("'\\''");
        } else {
            out.push_back(c);
        }
    }
    out.push_back('\'');
    return out;
}

} // namespace

// The interpreter and the script's folder come from the TALLYFOLD_PYTHON and
// TALLYFOLD_EXPORT_SCRIPTS_DIR macros. popen with "r" captures standard output only, read 4 KiB at
// a time until fread returns 0. A non-zero exit status adds a failure that includes the output,
// but the output is still returned. If the process cannot be started, the result is empty.
std::string runPythonScript(std::string_view script, const std::vector<std::string>& arguments) {
    std::string command = shellQuoted(TALLYFOLD_PYTHON);
    command.append(" ").append(shellQuoted((fs::path(TALLYFOLD_EXPORT_SCRIPTS_DIR) / script).string()));
    for (const std::string& argument : arguments) {
        command.append(" ").append(shellQuoted(argument));
    }
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        ADD_FAILURE() << "could not start " << command;
        return {};
    }
    std::string output;
    std::array<char, 4096> buffer;
    std::size_t read;
    while ((read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        output.append(buffer.data(), read);
    }
    const int status = ::pclose(pipe);
    if (status != 0) {
        ADD_FAILURE() << command << " failed with status " << status << ":\n" << output;
    }
    return output;
}

} // namespace tallyfold::testing
