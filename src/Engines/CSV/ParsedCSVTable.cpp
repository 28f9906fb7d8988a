/*
 * Maps the table's delimiter to the label shown to the user.
 */
#include "Engines/CSV/ParsedCSVTable.h"

namespace tallyfold {

std::string ParsedCSVTable::delimiterDisplayName() const {
    if (delimiter == ",") {
        return "Comma (,)";
    }
    if (delimiter == ";") {
        return "Semicolon (;)";
    }
    if (delimiter == "\t") {
        return "Tab (\\t)";
    }
    if (delimiter == "|") {
        return "Pipe (|)";
    }
    // Any other delimiter is returned unchanged as its own label.
    return delimiter;
}

} // namespace tallyfold
