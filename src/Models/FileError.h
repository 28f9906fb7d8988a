#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace tallyfold {

// A file could not be read or written. The message is user-readable and names
// the file, for example: Could not write “Report.csv”: Permission denied.
class FileError : public std::runtime_error {
  public:
    FileError(const std::string& action, const std::filesystem::path& file, const std::string& reason)
        : std::runtime_error("Could not " + action + " \u201C" + file.filename().string() +
                             "\u201D: " + reason + ".") {}
};

} // namespace tallyfold
