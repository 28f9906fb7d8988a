#pragma once

#include <string_view>

// One month of sample data: a card processor's charge export (Source A) and a
// business bank statement (Source B), March 2026. Both are UTF-8, lines end in
// a single line feed, and neither ends with one.
namespace tallyfold::DemoDatasetProvider {

extern const std::string_view stripeFileName;
extern const std::string_view mercuryFileName;
extern const std::string_view stripeCSV;
extern const std::string_view mercuryCSV;

} // namespace tallyfold::DemoDatasetProvider
