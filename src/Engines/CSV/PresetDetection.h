#pragma once

#include "Models/SourcePreset.h"

#include <string>
#include <string_view>
#include <vector>

namespace tallyfold {

// Picks the export format of a loaded file: keywords in the file name first,
// then phrases in the headers joined with blanks (so a phrase may span two
// headers); `fallback` when neither tells. Detection never picks the generic
// preset by itself.
SourcePreset detectPreset(const std::vector<std::string>& headers, std::string_view fileName,
                          SourcePreset fallback);

} // namespace tallyfold
