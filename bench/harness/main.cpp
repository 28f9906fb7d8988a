// tallyfold-bench: runs the core engines on real files and prints what they
// produced and how long each step took, as one JSON object.

#include "BenchSupport.h"
#include "Commands.h"
#include "Engines/CSV/DirtyCSVError.h"
#include "Models/FileError.h"
#include "Models/TemplateCoding.h"
#include "Platform/FileSizeSignal.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string_view>
#include <vector>

namespace {

using namespace tallyfold;
using namespace tallyfold::bench;

// Printed to stderr after any usage error, ahead of the JSON error report.
constexpr std::string_view usageText = R"(usage:
  tallyfold-bench parse FILE [--preset NAME] [--summary]
  tallyfold-bench gen --rows N --out DIR [--seed S] [--days D]
  tallyfold-bench reconcile A.csv B.csv [--preset-a NAME] [--preset-b NAME] [--rules FILE] [--summary]
  tallyfold-bench demo [--preset-a NAME] [--preset-b NAME] [--rules FILE] [--summary]
  tallyfold-bench export A.csv B.csv --xlsx OUT.xlsx --csv OUT.csv [--preset-a NAME] [--preset-b NAME]
                         [--rules FILE]
Presets are given by their display names, for example "Stripe Payouts".
)";

struct Command {
    std::string_view name;
    int (*run)(std::span<const std::string> words);
};

// dispatch matches the first word against these names, and the first match wins.
constexpr Command commands[] = {{"parse", runParse},
                                {"gen", runGen},
                                {"reconcile", runReconcile},
                                {"demo", runDemo},
                                {"export", runExport}};

// The exit status tells failure kinds apart: 64 for bad usage, 2 for CSV parser errors and 1 for
// everything else.
constexpr int usageStatus = 64;
constexpr int parserFailureStatus = 2;
constexpr int failureStatus = 1;

// Every failure is reported as a JSON object with "error" and "message", the same way successful
// runs print their report.
int fail(std::string_view error, std::string_view message, int status) {
    Json report;
    report["error"] = error;
    report["message"] = message;
    printJson(report);
    return status;
}

// The command name is dropped, and the command gets only the words after it.
int dispatch(const std::vector<std::string>& words) {
    if (words.empty()) {
        throw UsageError("no command given");
    }
    const auto command = std::find_if(std::begin(commands), std::end(commands),
                                      [&](const Command& c) { return c.name == words.front(); });
    if (command == std::end(commands)) {
        throw UsageError("unknown command " + words.front());
    }
    return command->run(std::span(words).subspan(1));
}

} // namespace

int main(int argc, char** argv) {
    ignoreFileSizeSignal();
    // The program name is skipped, so words start at the command.
    const std::vector<std::string> words(argv + 1, argv + argc);
    try {
        return dispatch(words);
    } catch (const UsageError& error) {
        std::cerr << "tallyfold-bench: " << error.what() << "\n" << usageText;
        return fail("usageError", error.what(), usageStatus);
    } catch (const DirtyCSVError& error) {
        return fail(error.caseName(), error.errorDescription(), parserFailureStatus);
    } catch (const TemplateCoding::DecodingError& error) {
        return fail("rulesError", error.what(), failureStatus);
    } catch (const FileError& error) {
        return fail("fileError", error.what(), failureStatus);
    } catch (const std::filesystem::filesystem_error& error) {
        // Filesystem errors, such as failing to create gen's output folder, are reported under the
        // same "fileError" name as FileError.
        return fail("fileError", error.what(), failureStatus);
    } catch (const std::exception& error) {
        return fail("error", error.what(), failureStatus);
    }
}
