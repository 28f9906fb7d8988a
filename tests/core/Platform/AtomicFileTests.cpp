#include "Models/FileError.h"
#include "Platform/AtomicFile.h"
#include "support/FileSizeLimit.h"
#include "support/TemporaryFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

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

TEST_F(AtomicFileTest, MissingFolderIsAnErrorNotACrash) {
    EXPECT_THROW(writeFileAtomically(folder_ / "gone" / "x.csv", "data"), FileError);
}

} // namespace
} // namespace tallyfold
