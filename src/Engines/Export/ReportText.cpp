/*
 * Joins lists into report text, either row numbers each after "#" or plain strings. The separator
 * goes only between items, so an empty list appends nothing and a single item appends no
 * separator.
 */
#include "Engines/Export/ReportText.h"

#include "Engines/Export/NumberText.h"

namespace tallyfold::export_detail {

void appendRowList(std::string& out, const std::vector<TransactionRecord>& rows, std::string_view separator) {
    bool first = true;
    for (const TransactionRecord& row : rows) {
        if (!first) {
            out.append(separator);
        }
        first = false;
        out.push_back('#');
        appendInteger(out, row.rowIndex);
    }
}

void appendJoined(std::string& out, const std::vector<std::string>& parts, std::string_view separator) {
    bool first = true;
    for (const std::string& part : parts) {
        if (!first) {
            out.append(separator);
        }
        first = false;
        out.append(part);
    }
}

} // namespace tallyfold::export_detail
