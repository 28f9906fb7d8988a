#pragma once

#include "Engines/CSV/CSVRows.h"
#include "Engines/CSV/ParsedCSVTable.h"
#include "Models/ColumnMapping.h"
#include "Models/Date.h"
#include "Models/SourcePreset.h"
#include "Models/SourceSide.h"
#include "Models/TransactionRecord.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace tallyfold {

// Reads one exported CSV file into a ParsedCSVTable, proposes column mappings
// and extracts transaction records. Stateless: the shared instance is the
// application's serial worker, and every operation works only on its arguments.
class DirtyCSVParser {
  public:
    static DirtyCSVParser& shared();
    virtual ~DirtyCSVParser() = default;

    // Throws DirtyCSVError, Cancelled, or FileError naming the file.
    virtual ParsedCSVTable parse(const std::filesystem::path& url,
                                 std::optional<int64_t> maxRows = std::nullopt,
                                 std::stop_token stop = {}) const;
    virtual ParsedCSVTable parse(std::string_view data, std::string fileName,
                                 std::optional<std::filesystem::path> fileURL,
                                 std::optional<int64_t> maxRows = std::nullopt,
                                 std::stop_token stop = {}) const;
    virtual std::vector<TransactionRecord> extractTransactions(const ParsedCSVTable& table, SourceSide side,
                                                               const ColumnMapping& mapping,
                                                               std::stop_token stop = {}) const;

    static ColumnMapping autoMapColumns(const std::vector<std::string>& headers, const CSVRows& rows,
                                        SourcePreset preset);

    // Amount and date values.
    struct ParsedDate {
        Date date;
        int64_t dayNumber = 0;
        friend bool operator==(const ParsedDate&, const ParsedDate&) = default;
    };
    static std::optional<int64_t> parseAmountCents(std::string_view text, bool preferEuropeanDecimal);
    static std::optional<ParsedDate> parseDate(std::string_view text, bool preferDayFirst);
    static int64_t daysFromCivil(int64_t year, int64_t month, int64_t day);
    static std::string formatDayNumber(int64_t dayNumber);

  private:
    // The parse of bytes it may overwrite: a copy of the file's or the caller's.
    static ParsedCSVTable parseOwnedBytes(MappedArray<char> bytes,
                                          std::chrono::steady_clock::time_point started, std::string fileName,
                                          std::optional<std::filesystem::path> fileURL,
                                          std::optional<int64_t> maxRows, const std::stop_token& stop);
};

} // namespace tallyfold
