#pragma once

#include "Models/ColumnMapping.h"
#include "Models/Date.h"
#include "Models/SourcePreset.h"
#include "Models/SourceSide.h"
#include "Models/TransactionRecord.h"

#include "Engines/CSV/CSVRows.h"
#include "Engines/CSV/ParsedCSVTable.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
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
    virtual ParsedCSVTable parse(const std::filesystem::path& url, std::optional<int64_t> maxRows = std::nullopt,
                                 std::stop_token stop = {}) const;
    virtual ParsedCSVTable parse(std::string_view data, std::string fileName,
                                 std::optional<std::filesystem::path> fileURL,
                                 std::optional<int64_t> maxRows = std::nullopt, std::stop_token stop = {}) const;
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
    static std::optional<int64_t> parseASCIIInt(std::span<const uint8_t> bytes, std::size_t start,
                                                std::size_t width);

    // The parse pipeline's stages, in the order the parse runs them.
    struct DecodedText {
        std::string encodingName;
        std::string_view borrowed;            // the input itself, when it was UTF-8 already
        std::optional<MappedArray<char>> converted; // otherwise the text converted to UTF-8
        std::string_view text() const {
            return converted ? std::string_view(converted->data(), converted->size()) : borrowed;
        }
    };
    // Throws DirtyCSVError (unreadableEncoding). The result may view `bytes`.
    static DecodedText decodeText(std::string_view bytes);
    static std::vector<std::string_view> extractSampleLines(std::string_view text, std::size_t maxLines);
    static std::size_t countUnquotedOccurrences(std::string_view delimiter, std::string_view line);
    static std::string detectDelimiter(const std::vector<std::string_view>& sampleLines);
    static std::size_t detectHeaderLineIndex(const std::vector<std::string_view>& sampleLines,
                                             std::string_view delimiter);
    static std::vector<std::string> splitSingleLine(std::string_view line, std::string_view delimiter);
    static std::vector<std::vector<std::string>> parseRFC4180(std::string_view text, std::string_view delimiter,
                                                              std::optional<std::size_t> maxLogicalRows);
    static std::vector<std::vector<std::string>> parseRFC4180Unicode(std::string_view text,
                                                                     std::string_view delimiter,
                                                                     std::optional<std::size_t> maxLogicalRows);
    static bool detectEuropeanDecimalHint(const CSVRows& rows, std::string_view delimiter);
    static bool detectDayFirstDateHint(const CSVRows& rows, std::string_view delimiter);

  private:
    // Tells how far the tokeniser has read `data`; nothing before that point is read again.
    using ReadProgress = std::function<void(const char* readUpTo)>;
    static ParsedCSVTable parseBytes(std::string_view data, std::string fileName,
                                     std::optional<std::filesystem::path> fileURL, std::optional<int64_t> maxRows,
                                     const std::stop_token& stop, const ReadProgress& progress);
};

} // namespace tallyfold
