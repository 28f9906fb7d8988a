/*
 * Command-line words are split here into positionals, valued options and flags, and several steps
 * are timed. Files are read whole, and each report goes out as one JSON line. Arguments is built
 * once from the words and the lists of allowed options, then queried. Its getters throw UsageError
 * for a missing, malformed or out-of-range option.
 */
#include "BenchSupport.h"

#include "Models/FileError.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <fstream>
#include <iostream>
#include <system_error>

namespace tallyfold::bench {
namespace {

bool contains(const std::vector<std::string_view>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

Arguments::Arguments(std::span<const std::string> words, const std::vector<std::string_view>& valueOptions,
                     const std::vector<std::string_view>& flags) {
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (!word.starts_with("--")) {
            positionals_.push_back(word);
            continue;
        }
        // The lookups see only what was stored for earlier words, so this catches a second use of
        // the same option or flag. For example, "--rows 1 --rows 2" fails on the second "--rows".
        const bool repeated = value(word).has_value() || flag(word);
        if (repeated) {
            throw UsageError("option " + word + " given twice");
        }
        if (contains(flags, word)) {
            flags_.push_back(word);
        } else if (contains(valueOptions, word)) {
            // A valued option as the last word has nothing to take. The value itself is consumed
            // by ++i, so it may begin with "--".
            if (i + 1 == words.size()) {
                throw UsageError("option " + word + " needs a value");
            }
            values_.emplace_back(word, words[++i]);
        } else {
            throw UsageError("unknown option " + word);
        }
    }
}

const std::vector<std::string>& Arguments::positionals(std::size_t count) const {
    if (positionals_.size() != count) {
        throw UsageError("expected " + std::to_string(count) + " file argument(s), got " +
                         std::to_string(positionals_.size()));
    }
    return positionals_;
}

std::optional<std::string> Arguments::value(std::string_view option) const {
    for (const auto& [name, text] : values_) {
        if (name == option) {
            return text;
        }
    }
    return std::nullopt;
}

std::string Arguments::requiredValue(std::string_view option) const {
    auto text = value(option);
    if (!text) {
        throw UsageError("option " + std::string(option) + " is required");
    }
    return *text;
}

std::optional<int64_t> Arguments::integer(std::string_view option, int64_t minimum, int64_t maximum) const {
    const auto text = value(option);
    if (!text) {
        return std::nullopt;
    }
    int64_t number = 0;
    const char* end = text->data() + text->size();
    // from_chars accepts only an optional minus sign and decimal digits, with no spaces or plus
    // sign. The stop check rejects trailing text: "10x" stops at 'x' and throws, as does a number
    // outside [minimum, maximum].
    const auto [stop, error] = std::from_chars(text->data(), end, number);
    if (error != std::errc{} || stop != end || number < minimum || number > maximum) {
        throw UsageError("option " + std::string(option) + " needs a whole number from " +
                         std::to_string(minimum) + " to " + std::to_string(maximum));
    }
    return number;
}

int64_t Arguments::requiredInteger(std::string_view option, int64_t minimum, int64_t maximum) const {
    // Called only for its throw, so a missing option is reported as required rather than as
    // malformed. After it, integer never returns nullopt.
    requiredValue(option);
    return *integer(option, minimum, maximum);
}

bool Arguments::flag(std::string_view name) const {
    return std::find(flags_.begin(), flags_.end(), name) != flags_.end();
}

double Stopwatch::lapMs() {
    const auto now = std::chrono::steady_clock::now();
    // Measured in double milliseconds, so sub-millisecond steps keep their fraction, e.g. 0.25.
    const std::chrono::duration<double, std::milli> elapsed = now - start_;
    // Restarting from the same instant that was measured means no time falls between consecutive
    // laps.
    start_ = now;
    return elapsed.count();
}

std::string readFile(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::string bytes;
    if (stream) {
        bytes.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    }
    // An empty or fully read file ends with eof set. Failing without eof (open or read error)
    // throws with the errno text.
    if (!stream && !stream.eof()) {
        throw FileError("read", file, std::generic_category().message(errno));
    }
    return bytes;
}

void printJson(const Json& value) {
    // Flushed so each report line is written out before the process goes on or exits.
    std::cout << value.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n' << std::flush;
}

} // namespace tallyfold::bench
