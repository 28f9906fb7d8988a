// Whole files come from outside: any bytes must end in a table or a parser
// error, and any table must map and extract without failing.

#include "Engines/CSV/DirtyCSVError.h"
#include "Engines/CSV/DirtyCSVParser.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tallyfold;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        const ParsedCSVTable table = DirtyCSVParser::shared().parse(bytes, "fuzz.csv", std::nullopt);
        for (const CSVRows::Row row : table.rows) {
            if (row.size() != table.headers.size()) {
                std::abort();
            }
        }
        const ColumnMapping mapping =
            DirtyCSVParser::autoMapColumns(table.headers, table.rows, SourcePreset::genericCSV);
        DirtyCSVParser::shared().extractTransactions(table, SourceSide::sourceA, mapping);
        // A row limit only ever shortens the table.
        if (DirtyCSVParser::shared().parse(bytes, "fuzz.csv", std::nullopt, 2).rowCount() > 2) {
            std::abort();
        }
    } catch (const DirtyCSVError&) {
    }
    return 0;
}
