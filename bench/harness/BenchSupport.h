#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Option parsing, timing and JSON output shared by the commands of the
// measurement program.
namespace tallyfold::bench {

// Keys stay in the order they were added, so every command prints its fields
// in a fixed, documented order.
using Json = nlohmann::ordered_json;

// Bad command-line words. The program answers with a JSON error and the usage
// text on standard error.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The words after the command name: positional words, options that take the
// next word as their value, and flags that stand alone. Unknown options,
// repeated options and options without a value are usage errors.
class Arguments {
  public:
    Arguments(std::span<const std::string> words, const std::vector<std::string_view>& valueOptions,
              const std::vector<std::string_view>& flags = {});

    // Throws UsageError unless exactly `count` positional words were given.
    const std::vector<std::string>& positionals(std::size_t count) const;
    std::optional<std::string> value(std::string_view option) const;
    std::string requiredValue(std::string_view option) const;
    // The option read as a decimal integer within [minimum, maximum].
    std::optional<int64_t> integer(std::string_view option, int64_t minimum, int64_t maximum) const;
    int64_t requiredInteger(std::string_view option, int64_t minimum, int64_t maximum) const;
    bool flag(std::string_view name) const;

  private:
    std::vector<std::string> positionals_;
    std::vector<std::pair<std::string, std::string>> values_;
    std::vector<std::string> flags_;
};

// Wall time of successive steps on the monotonic clock.
class Stopwatch {
  public:
    // Milliseconds since construction or the previous lap; starts the next lap.
    double lapMs();

  private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// The whole file as bytes. Throws FileError naming the file.
std::string readFile(const std::filesystem::path& file);

// One JSON object on one line of standard output, UTF-8 (invalid bytes in
// texts are replaced rather than failing the whole report).
void printJson(const Json& value);

} // namespace tallyfold::bench
