#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tallyfold::fuzzing {

struct ZipEntry {
    std::string name;
    std::string data;
};

// Reads an archive as the ZIP writer lays it out: the local records from the
// start, then the central directory and the end record. Every entry is
// inflated (or taken as stored) and must match its CRC-32 and sizes, and the
// central directory must repeat what the local records say. Breaks the run
// (see require) on anything else.
std::vector<ZipEntry> readZipEntries(std::string_view archive);

} // namespace tallyfold::fuzzing
