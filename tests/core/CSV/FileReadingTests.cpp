#include "Engines/CSV/DirtyCSVError.h"
#include "Engines/CSV/DirtyCSVParser.h"
#include "Models/FileError.h"

#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tallyfold {
namespace {

const std::filesystem::path kFixtures = std::filesystem::path(TALLYFOLD_TEST_DATA_DIR) / "csv";

TEST(FileReadingTest, EncodingsOfTheFixtures) {
    const struct {
        const char* file;
        const char* encoding;
        const char* delimiter;
        std::vector<std::string> row;
    } cases[] = {
        {"utf8.csv", "UTF-8", ",", {"2026-03-02", "12.50", "Caf\xC3\xA9 \xE2\x80\x94 Lunch"}},
        {"utf8-bom.csv", "UTF-8 (BOM)", ",", {"2026-03-02", "12.50", "Caf\xC3\xA9 \xE2\x80\x94 Lunch"}},
        {"utf16le-bom.csv", "UTF-16 LE", ",", {"2026-03-02", "12.50", "Caf\xC3\xA9 \xE2\x80\x94 Lunch"}},
        {"utf16be-bom.csv", "UTF-16 BE", ",", {"2026-03-02", "12.50", "Caf\xC3\xA9 \xE2\x80\x94 Lunch"}},
        {"windows1252.csv",
         "Windows-1252",
         ";",
         {"02.03.2026", "1.234,56", "Caf\xC3\xA9 \xE2\x80\x94 Miete"}},
        {"iso8859-1.csv", "ISO-8859-1", ",", {"2026-03-02", "12.50", "Caf\xC3\xA9 \xC2\x81"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const ParsedCSVTable table = DirtyCSVParser::shared().parse(kFixtures / c.file);
        EXPECT_EQ(table.fileName, c.file);
        EXPECT_EQ(table.fileURL, kFixtures / c.file);
        EXPECT_EQ(table.encodingName, c.encoding);
        EXPECT_EQ(table.delimiter, c.delimiter);
        EXPECT_EQ(table.headers.size(), 3u);
        ASSERT_EQ(table.rowCount(), 1u);
        EXPECT_EQ(std::vector<std::string>(table.rows[0].begin(), table.rows[0].end()), c.row);
    }
}

class FileReadingFailureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() / ("tallyfold-csv-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string failureOf(const std::filesystem::path& path) {
        try {
            DirtyCSVParser::shared().parse(path);
        } catch (const FileError& error) {
            return error.what();
        }
        return "no error";
    }

    std::filesystem::path folder_;
};

TEST_F(FileReadingFailureTest, OnlyRegularFilesAreRead) {
    const std::filesystem::path directory = folder_ / "Exports.csv";
    std::filesystem::create_directory(directory);
    EXPECT_EQ(failureOf(directory), "Could not read \u201CExports.csv\u201D: it is a folder, not a file.");

    // A FIFO without a writer must not make the read wait.
    const std::filesystem::path fifo = folder_ / "pipe.csv";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(failureOf(fifo), "Could not read \u201Cpipe.csv\u201D: it is not a regular file.");

    EXPECT_EQ(failureOf("/dev/zero"), "Could not read \u201Czero\u201D: it is not a regular file.");
    EXPECT_EQ(failureOf(folder_ / "missing.csv"),
              "Could not read \u201Cmissing.csv\u201D: No such file or directory.");
}

TEST_F(FileReadingFailureTest, AnEmptyFileIsReportedAsEmpty) {
    const std::filesystem::path empty = folder_ / "empty.csv";
    { std::ofstream{empty}; }
    EXPECT_THROW(DirtyCSVParser::shared().parse(empty), DirtyCSVError);
}

TEST_F(FileReadingFailureTest, ALargeFileReadsTheSameAsItsBytes) {
    // Large enough for the parse to hand the pages it has read back to the system.
    std::string text = "Date,Amount,Memo\n";
    for (int i = 0; i < 50000; ++i) {
        text += "2026-03-02," + std::to_string(i) + ".25,\"Row, " + std::to_string(i) + "\"\n";
    }
    const std::filesystem::path file = folder_ / "large.csv";
    std::ofstream(file, std::ios::binary) << text;
    const ParsedCSVTable fromFile = DirtyCSVParser::shared().parse(file);
    const ParsedCSVTable fromBytes = DirtyCSVParser::shared().parse(text, "large.csv", file);
    EXPECT_EQ(fromFile.rows, fromBytes.rows);
    EXPECT_EQ(fromFile.rowCount(), 50000u);
    EXPECT_EQ(fromFile.rows[49999][2], "Row, 49999");
}

} // namespace
} // namespace tallyfold
