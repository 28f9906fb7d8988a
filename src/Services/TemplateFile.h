#pragma once

#include "Models/TallyfoldTemplate.h"

#include <cstddef>
#include <filesystem>

namespace tallyfold {

// Template files are a few kilobytes; a file far larger than that is not one,
// and reading it whole would only waste memory.
inline constexpr std::size_t kMaxTemplateFileBytes = 4 * 1024 * 1024;

// Reads and decodes one template file. Throws FileError naming the file when it
// is missing, not a regular file (a folder, a pipe …), larger than
// kMaxTemplateFileBytes, or not a template.
TallyfoldTemplate readTemplateFile(const std::filesystem::path& file);

// Encodes the template and writes it atomically. Throws FileError.
void writeTemplateFile(const TallyfoldTemplate& t, const std::filesystem::path& file);

} // namespace tallyfold
