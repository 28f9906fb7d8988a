#pragma once

#include <span>
#include <string>

// The commands of the measurement program. Each takes the words after its
// name, prints one JSON object on standard output and returns the exit status;
// failures are thrown and reported by main.
namespace tallyfold::bench {

int runParse(std::span<const std::string> words);
int runGen(std::span<const std::string> words);
int runReconcile(std::span<const std::string> words);
int runDemo(std::span<const std::string> words);
int runExport(std::span<const std::string> words);

} // namespace tallyfold::bench
