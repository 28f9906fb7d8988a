#pragma once

#include <cstdint>
#include <string>

// Numbers as text for files, never through the process locale: a German
// desktop still writes 0.8571 and 30.0.
namespace tallyfold::export_detail {

void appendInteger(std::string& out, int64_t value);

// Four decimals, rounded as C's "%.4f" rounds: the correctly rounded decimal
// of the binary value (0.85714 gives 0.8571).
void appendFourDecimals(std::string& out, double value);

// The shortest decimal that reads back as the same double, never in exponent
// form, with ".0" on whole values (3 gives 3.0, 12.25 gives 12.25).
void appendShortestDecimal(std::string& out, double value);

} // namespace tallyfold::export_detail
