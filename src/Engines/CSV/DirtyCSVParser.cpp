/*
 * Gives the one shared parser, created on the first call.
 */
#include "Engines/CSV/DirtyCSVParser.h"

namespace tallyfold {

DirtyCSVParser& DirtyCSVParser::shared() {
    static DirtyCSVParser parser;
    return parser;
}

} // namespace tallyfold
