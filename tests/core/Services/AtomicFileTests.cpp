/*
 * Tests for writeFileAtomically, which must replace a file's whole contents or leave it untouched.
 * One test writes twice and checks that binary contents with a NUL byte survive. Another cuts a
 * write short with the process file-size limit and checks that the earlier contents remain and
 * that the FileError names the file. Both count the folder's entries afterwards, so a leftover
 * temporary file beside the target fails them.
 */
#include "Models/FileError.h"
#include "Services/AtomicFile.h"
#include "TemporaryFolder.h"

#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/resource.h>

namespace tallyfold {
namespace {

namespace fs = std::filesystem;

// Reads in binary mode so that embedded NUL bytes and line endings come back exactly as written.
std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

class AtomicFileTest : public ::testing::Test {
  protected:
    TemporaryFolder temporary_{"tallyfold-atomic"};
    // Refers into temporary_, which is declared first and therefore constructed first; members
    // initialise in declaration order, so swapping the two would bind to an unbuilt object.
    const fs::path& folder_ = temporary_.path();
};

TEST_F(AtomicFileTest, WritesAndReplacesWholeFilesLeavingNoTemporaryFiles) {
    const fs::path target = folder_ / "Report.csv";
    writeFileAtomically(target, "first");
    // The explicit length of 15 keeps the NUL and the text after it; building the string from the
    // literal alone would stop at the NUL.
    writeFileAtomically(target, std::string("second\0with nul", 15));
    EXPECT_EQ(readAll(target), std::string("second\0with nul", 15));
    // A single entry means the replacement left no temporary file next to the target.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator{}), 1);
}

// A file-size limit makes the write fail half way, whoever runs the test.
TEST_F(AtomicFileTest, FailureHalfWayLeavesTheEarlierFileWholeAndNamesTheFile) {
    const fs::path target = folder_ / "Audit.xlsx";
    writeFileAtomically(target, "old contents");

    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // A write past RLIMIT_FSIZE would otherwise raise SIGXFSZ and end the process; ignoring it
    // turns the excess into an ordinary failed write.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    // Only the soft limit drops, to 64 bytes, so the 4096-byte write fails partway while the saved
    // limits can still be restored.
    limited.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    std::string message;
    try {
        writeFileAtomically(target, std::string(4096, 'x'));
    } catch (const FileError& error) {
        message = error.what();
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_NE(message.find("Audit.xlsx"), std::string::npos) << message;
    EXPECT_EQ(readAll(target), "old contents");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator{}), 1);
}

TEST_F(AtomicFileTest, MissingFolderIsAnErrorNotACrash) {
    // The parent folder "gone" does not exist, so the write must throw FileError rather than end
    // the process.
    EXPECT_THROW(writeFileAtomically(folder_ / "gone" / "x.csv", "data"), FileError);
}

} // namespace
} // namespace tallyfold
