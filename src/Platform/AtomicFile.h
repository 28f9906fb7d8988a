#pragma once

#include <filesystem>
#include <string_view>

namespace tallyfold {

// Writes `bytes` to `target` so that the target is either replaced whole or
// left as it was: the bytes go to a temporary file in the target's folder,
// are flushed to disk, the temporary file is then renamed over the target, and
// the folder is flushed so that the rename itself survives a power cut.
// Throws FileError on any failure; the temporary file is removed again.
void writeFileAtomically(const std::filesystem::path& target, std::string_view bytes);

} // namespace tallyfold
