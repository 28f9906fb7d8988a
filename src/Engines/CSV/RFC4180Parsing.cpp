/*
 * Collects the tokeniser's output into rows of string cells. parseRFC4180 picks bytes or
 * user-perceived characters by the delimiter, and parseRFC4180Unicode always walks user-perceived
 * characters.
 */
#include "Engines/CSV/RFC4180Parsing.h"

#include "Engines/CSV/RFC4180Tokenizer.h"

namespace tallyfold {
namespace {

// Collects every row as a list of strings, for callers that want plain cells.
class CellListSink {
  public:
    // A cell can arrive in pieces: "a""b" comes as a, one quote, then b.
    void append(const char* bytes, std::size_t count) { cell_.append(bytes, count); }
    void endCell() {
        // A moved-from string is left unspecified, so it is cleared.
        row_.push_back(std::move(cell_));
        cell_.clear();
    }
    void endRow(std::string_view) {
        rows_.push_back(std::move(row_));
        row_.clear();
    }
    std::vector<std::vector<std::string>> take() { return std::move(rows_); }

  private:
    std::string cell_;
    std::vector<std::string> row_;
    std::vector<std::vector<std::string>> rows_;
};

} // namespace

// A limit of zero gives no rows; no limit reads to the end.
std::vector<std::vector<std::string>> csv::parseRFC4180(std::string_view text, std::string_view delimiter,
                                                        std::optional<std::size_t> maxLogicalRows) {
    CellListSink sink;
    rfc4180::tokenize(text, delimiter, maxLogicalRows, sink);
    return sink.take();
}

std::vector<std::vector<std::string>> csv::parseRFC4180Unicode(std::string_view text,
                                                               std::string_view delimiter,
                                                               std::optional<std::size_t> maxLogicalRows) {
    CellListSink sink;
    rfc4180::tokenizeCharacters(text, delimiter, maxLogicalRows, sink);
    return sink.take();
}

} // namespace tallyfold
