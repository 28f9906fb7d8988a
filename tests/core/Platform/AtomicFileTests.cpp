#include "Models/FileError.h"
#include "Platform/AtomicFile.h"
#include "Platform/FileSizeSignal.h"
#include "support/FileSizeLimit.h"
#include "support/TemporaryFolder.h"

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/resource.h>

namespace tallyfold {
namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

class AtomicFileTest : public ::testing::Test {
  protected:
    TemporaryFolder temporary_{"tallyfold-atomic"};
    const fs::path& folder_ = temporary_.path();
};

TEST_F(AtomicFileTest, WritesAndReplacesWholeFilesLeavingNoTemporaryFiles) {
    const fs::path target = folder_ / "Report.csv";
    writeFileAtomically(target, "first");
    writeFileAtomically(target, std::string("second\0with nul", 15));
    EXPECT_EQ(readAll(target), std::string("second\0with nul", 15));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator{}), 1);
}

// A file-size limit makes the write fail half way, whoever runs the test.
TEST_F(AtomicFileTest, FailureHalfWayLeavesTheEarlierFileWholeAndNamesTheFile) {
    const fs::path target = folder_ / "Audit.xlsx";
    writeFileAtomically(target, "old contents");

    std::string message;
    try {
        const testing::FileSizeLimit limit(64);
        writeFileAtomically(target, std::string(4096, 'x'));
    } catch (const FileError& error) {
        message = error.what();
    }

    EXPECT_NE(message.find("Audit.xlsx"), std::string::npos) << message;
    EXPECT_EQ(readAll(target), "old contents");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator{}), 1);
}

// A write past the file-size limit in a process that runs as the programs do:
// with the signal that limit raises at its default action (unlike under
// FileSizeLimit), and ignoreFileSizeSignal() called at start-up when `ignored`.
// Exits with 0 when the write failed with "File too large", the earlier file
// stayed whole and no temporary file was left.
[[noreturn]] void writePastTheFileSizeLimit(const fs::path& folder, bool ignored) {
    std::signal(SIGXFSZ, SIG_DFL);
    if (ignored) {
        ignoreFileSizeSignal();
    }
    const fs::path target = folder / "Audit.xlsx";
    writeFileAtomically(target, "old contents");
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 64;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::string message;
    try {
        writeFileAtomically(target, std::string(4096, 'x'));
    } catch (const FileError& error) {
        message = error.what();
    }
    const bool sound = message == "Could not write \u201CAudit.xlsx\u201D: File too large." &&
                       readAll(target) == "old contents" &&
                       std::distance(fs::directory_iterator(folder), fs::directory_iterator{}) == 1;
    std::exit(sound ? 0 : 1);
}

TEST_F(AtomicFileTest, AWritePastTheFileSizeLimitFailsWithAMessageOnceTheSignalIsIgnored) {
    EXPECT_EXIT(writePastTheFileSizeLimit(folder_, true), ::testing::ExitedWithCode(0), "");
    // What the programs did before they ignored it.
    EXPECT_EXIT(writePastTheFileSizeLimit(folder_, false), ::testing::KilledBySignal(SIGXFSZ), "");
}

TEST_F(AtomicFileTest, AMissingFolderIsNamedInTheMessage) {
    const fs::path missing = folder_ / "gone" / "deeper";
    std::string message;
    try {
        writeFileAtomically(missing / "out.xlsx", "data");
    } catch (const FileError& error) {
        message = error.what();
    }
    EXPECT_EQ(message, "Could not write \u201Cout.xlsx\u201D: the folder \u201C" + missing.string() +
                           "\u201D does not exist.");
}

} // namespace
} // namespace tallyfold
