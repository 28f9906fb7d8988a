#include "Engines/CSV/DirtyCSVParser.h"
#include "Models/UnicodeText.h"

#include <algorithm>

namespace tallyfold {
namespace {

constexpr std::size_t kFallbackSampleRows = 20;

// Header names and hints meet as lower-case, trimmed, canonically composed text.
std::string normalizedName(std::string_view name) {
    return unicode::toNFC(unicode::toLower(unicode::trimWhitespace(name)));
}

class ColumnFinder {
  public:
    explicit ColumnFinder(const std::vector<std::string>& headers) : taken_(headers.size(), false) {
        names_.reserve(headers.size());
        std::transform(headers.begin(), headers.end(), std::back_inserter(names_), normalizedName);
    }

    // The preset's hints, then the generic ones. A column found is taken and
    // no later field can have it.
    std::optional<int64_t> take(HintList presetHints, HintList genericHints) {
        std::vector<std::string> hints;
        for (HintList list : {presetHints, genericHints}) {
            std::transform(list.begin(), list.end(), std::back_inserter(hints), normalizedName);
        }
        const std::optional<std::size_t> column = findBest(hints);
        if (column) {
            taken_[*column] = true;
            return static_cast<int64_t>(*column);
        }
        return std::nullopt;
    }

    bool isTaken(std::size_t column) const { return taken_[column]; }
    std::size_t columnCount() const { return names_.size(); }

  private:
    std::optional<std::size_t> findBest(const std::vector<std::string>& hints) const {
        // An exact name wins over a containing one; only the first column of a
        // name counts as its exact match, even when that column is taken.
        for (const std::string& hint : hints) {
            const auto exact = std::find(names_.begin(), names_.end(), hint);
            if (exact != names_.end() && !taken_[static_cast<std::size_t>(exact - names_.begin())]) {
                return static_cast<std::size_t>(exact - names_.begin());
            }
        }
        for (const std::string& hint : hints) {
            for (std::size_t column = 0; column < names_.size(); ++column) {
                if (!taken_[column] && names_[column].find(hint) != std::string::npos) {
                    return column;
                }
            }
        }
        return std::nullopt;
    }

    std::vector<std::string> names_;
    std::vector<bool> taken_;
};

std::size_t countCells(const CSVRows& rows, std::size_t sampleSize, std::size_t column,
                       bool (*reads)(std::string_view)) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < sampleSize; ++i) {
        const CSVRows::Row row = rows[i];
        if (column < row.size() && reads(row[column])) {
            ++count;
        }
    }
    return count;
}

// With no amount header, the free column whose first cells read most often as
// amounts, unless they read as dates: day-first dates such as 02.03.2026 also
// read as amounts.
std::optional<int64_t> amountColumnFromCells(const ColumnFinder& finder, const CSVRows& rows) {
    const std::size_t sampleSize = std::min(kFallbackSampleRows, rows.size());
    // Half of one row is none, so a single row must show it at least once.
    const std::size_t needed = sampleSize == 1 ? 1 : sampleSize / 2;
    std::optional<std::size_t> best;
    std::size_t bestCount = 0;
    for (std::size_t column = 0; column < finder.columnCount(); ++column) {
        if (finder.isTaken(column)) {
            continue;
        }
        const std::size_t dates = countCells(rows, sampleSize, column, [](std::string_view cell) {
            return DirtyCSVParser::parseDate(cell, true).has_value();
        });
        if (dates >= needed) {
            continue;
        }
        const std::size_t amounts = countCells(rows, sampleSize, column, [](std::string_view cell) {
            return DirtyCSVParser::parseAmountCents(cell, false).has_value();
        });
        if (!best || amounts > bestCount) {
            best = column;
            bestCount = amounts;
        }
    }
    if (best && bestCount >= needed) {
        return static_cast<int64_t>(*best);
    }
    return std::nullopt;
}

} // namespace

ColumnMapping DirtyCSVParser::autoMapColumns(const std::vector<std::string>& headers, const CSVRows& rows,
                                             SourcePreset preset) {
    ColumnFinder finder(headers);
    ColumnMapping mapping;
    mapping.dateColumn = finder.take(dateHints(preset), genericDateHints());
    mapping.amountColumn = finder.take(amountHints(preset), genericAmountHints());
    mapping.feeColumn = finder.take(feeHints(preset), genericFeeHints());
    mapping.descriptionColumn = finder.take(descriptionHints(preset), genericDescriptionHints());
    mapping.referenceColumn = finder.take(referenceHints(preset), genericReferenceHints());
    if (!mapping.amountColumn && !rows.empty()) {
        mapping.amountColumn = amountColumnFromCells(finder, rows);
    }
    return mapping;
}

} // namespace tallyfold
