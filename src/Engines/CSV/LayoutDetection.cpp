/*
 * Guesses a delimited text's layout from a sample of its lines: its delimiter and its header line.
 * detectDelimiter counts each candidate's unquoted occurrences per line and scores how steadily
 * one count recurs. detectHeaderLineIndex takes the usual field count of the lines and returns the
 * first line close to that width whose cells read like a header rather than amounts.
 */
#include "Engines/CSV/LayoutDetection.h"

#include "Engines/CSV/DirtyCSVParser.h"
#include "Engines/CSV/LineSampling.h"
#include "Models/UnicodeText.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>

namespace tallyfold {
namespace {

using namespace std::string_view_literals;

// Tried in this order: only a strictly higher score replaces the best, so on a tie the earlier
// candidate stays, and the comma is the answer when no candidate occurs in any line.
constexpr std::array kDelimiterCandidates{","sv, ";"sv, "\t"sv, "|"sv};

// Lower-case words that mark a header cell.
constexpr std::array kHeaderKeywords{
    "date"sv,   "created"sv,  "posted"sv,   "timestamp"sv,    "amount"sv,           "gross"sv,
    "net"sv,    "fee"sv,      "fees"sv,     "total"sv,        "balance"sv,          "description"sv,
    "memo"sv,   "merchant"sv, "payee"sv,    "counterparty"sv, "reference"sv,        "id"sv,
    "status"sv, "type"sv,     "currency"sv, "order"sv,        "invoice"sv,          "debit"sv,
    "credit"sv, "betrag"sv,   "datum"sv,    "buchungstag"sv,  "verwendungszweck"sv, "montant"sv};

// The most frequent value; between equally frequent values the larger wins.
std::size_t mode(const std::vector<std::size_t>& values, std::size_t& frequency) {
    std::map<std::size_t, std::size_t> counts;
    for (std::size_t v : values) {
        ++counts[v];
    }
    // An empty list gives 0 with frequency 0. The map iterates in ascending order and `>=` lets
    // later values win ties, so {3, 3, 5, 5} gives 5 with frequency 2.
    std::size_t best = 0;
    frequency = 0;
    for (const auto& [value, count] : counts) {
        if (count >= frequency) {
            best = value;
            frequency = count;
        }
    }
    return best;
}

bool isBlank(std::string_view line) {
    return unicode::trimWhitespace(line).empty();
}

std::size_t fieldCount(std::string_view line, std::string_view delimiter) {
    // A line with no unquoted delimiter counts as one field.
    return csv::countUnquotedOccurrences(delimiter, line) + 1;
}

// Compared by canonical equivalence: a decomposed "é" is the same letter.
std::string headerKey(std::string_view field) {
    return unicode::toNFC(unicode::toLower(unicode::trimWhitespace(field)));
}

std::size_t keywordHits(const std::vector<std::string>& fields) {
    return static_cast<std::size_t>(std::count_if(fields.begin(), fields.end(), [](const std::string& field) {
        const std::string key = headerKey(field);
        return std::any_of(kHeaderKeywords.begin(), kHeaderKeywords.end(),
                           [&](std::string_view keyword) { return key.find(keyword) != std::string::npos; });
    }));
}

std::size_t numericFields(const std::vector<std::string>& fields) {
    return static_cast<std::size_t>(std::count_if(fields.begin(), fields.end(), [](const std::string& field) {
        return DirtyCSVParser::parseAmountCents(field, false).has_value();
    }));
}

std::size_t distance(std::size_t a, std::size_t b) {
    return a > b ? a - b : b - a;
}

} // namespace

std::string csv::detectDelimiter(const std::vector<std::string_view>& sampleLines) {
    std::string_view best = kDelimiterCandidates[0];
    double bestScore = -1;
    for (std::string_view candidate : kDelimiterCandidates) {
        std::vector<std::size_t> counts;
        for (std::string_view line : sampleLines) {
            // Lines without the candidate are left out, so the share below is measured only over
            // lines that contain it.
            if (const std::size_t count = countUnquotedOccurrences(candidate, line); count > 0) {
                counts.push_back(count);
            }
        }
        if (counts.empty()) {
            continue;
        }
        std::size_t frequency = 0;
        const std::size_t modeCount = mode(counts, frequency);
        // The share of counted lines at the mode, times how many there are, times the mode capped
        // at 12. For example, 10 lines with 3 and 2 lines with 1 give 10/12 × 10 × 3 = 25.
        const double score = (static_cast<double>(frequency) / static_cast<double>(counts.size())) *
                             static_cast<double>(frequency) *
                             static_cast<double>(std::min<std::size_t>(modeCount, 12));
        if (score > bestScore) {
            best = candidate;
            bestScore = score;
        }
    }
    return std::string(best);
}

std::size_t csv::detectHeaderLineIndex(const std::vector<std::string_view>& sampleLines,
                                       std::string_view delimiter) {
    std::vector<std::size_t> counts(sampleLines.size());
    std::vector<std::size_t> multiField;
    for (std::size_t i = 0; i < sampleLines.size(); ++i) {
        counts[i] = fieldCount(sampleLines[i], delimiter);
        if (counts[i] > 1) {
            multiField.push_back(counts[i]);
        }
    }
    std::size_t frequency = 0;
    // With no line of two or more fields, the expected width defaults to 2.
    const std::size_t expected = multiField.empty() ? 2 : mode(multiField, frequency);

    for (std::size_t i = 0; i < sampleLines.size(); ++i) {
        // A header has at least two fields and is at most one field off the usual width.
        if (isBlank(sampleLines[i]) || counts[i] < 2 || distance(counts[i], expected) > 1) {
            continue;
        }
        const std::vector<std::string> fields = splitSingleLine(sampleLines[i], delimiter);
        const auto next =
            std::find_if(sampleLines.begin() + static_cast<std::ptrdiff_t>(i) + 1, sampleLines.end(),
                         [](std::string_view line) { return !isBlank(line); });
        // The next non-blank line must also be within one field of the usual width; a header with
        // no line after it passes.
        const bool consistent =
            next == sampleLines.end() ||
            distance(counts[static_cast<std::size_t>(next - sampleLines.begin())], expected) < 2;
        // With 5 fields, 5 / 2 is 2, so one amount cell still passes; two amount cells need a
        // keyword hit.
        if (consistent && (keywordHits(fields) >= 1 || numericFields(fields) < fields.size() / 2)) {
            return i;
        }
    }
    // Returned also for an empty sample or when no line qualifies.
    return 0;
}

} // namespace tallyfold
