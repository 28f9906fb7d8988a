#include "Engines/CSV/DirtyCSVError.h"
#include "Engines/CSV/DirtyCSVParser.h"
#include "Engines/CSV/FileBytes.h"
#include "Engines/CSV/GuardedRange.h"
#include "Models/FileError.h"
#include "Platform/RegularFile.h"

#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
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

// A file that changes while it is read, as an export still being written or a
// file in a synced folder does. The changes are made at fixed points: after
// the file is opened, and after its bytes are read but before they are parsed.
class ChangingFileTest : public FileReadingFailureTest {
  protected:
    void SetUp() override {
        FileReadingFailureTest::SetUp();
        // Several megabytes: more than one huge page, so the parse gives memory back as it goes.
        text_ = "Date,Amount,Memo\n";
        for (int i = 0; i < 100000; ++i) {
            text_ += "2026-03-02," + std::to_string(i) + ".25,\"Row, " + std::to_string(i) + "\"\n";
        }
        file_ = folder_ / "export.csv";
        std::ofstream(file_, std::ios::binary) << text_;
    }

    std::string text_;
    std::filesystem::path file_;
};

TEST_F(ChangingFileTest, AFileCutShorterDuringTheParseIsReportedAsChanged) {
    const FileBytes contents{RegularFile(file_)};
    std::filesystem::resize_file(file_, text_.size() / 2);
    // Reading the bytes that have vanished once killed the process.
    const ParsedCSVTable table = DirtyCSVParser::shared().parse(contents.bytes(), "export.csv", file_);
    EXPECT_TRUE(contents.changedWhileRead());
    EXPECT_EQ(table.headers, (std::vector<std::string>{"Date", "Amount", "Memo"}));
}

TEST_F(ChangingFileTest, WhatIsReadOfAFileChangedAfterItWasOpened) {
    const struct {
        const char* change;
        std::function<void()> apply;
        std::size_t unchangedBytes;
        bool changedWhileRead;
    } cases[] = {
        {"cut in the middle of a row", [&] { std::filesystem::resize_file(file_, 100); }, 100, true},
        {"emptied", [&] { std::filesystem::resize_file(file_, 0); }, 0, true},
        // The bytes are those of the size the file had when opened.
        {"grown", [&] { std::ofstream(file_, std::ios::binary | std::ios::app) << "2026-03-03,1.00,x\n"; },
         text_.size(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        std::ofstream(file_, std::ios::binary | std::ios::trunc) << text_;
        const RegularFile file(file_);
        c.apply();
        const FileBytes contents(file);
        ASSERT_EQ(contents.bytes().size(), text_.size());
        EXPECT_TRUE(contents.bytes().substr(0, c.unchangedBytes) == text_.substr(0, c.unchangedBytes));
        // Past the new end the bytes read as zeros.
        EXPECT_EQ(contents.bytes().find_first_not_of('\0', c.unchangedBytes), std::string_view::npos);
        EXPECT_EQ(contents.changedWhileRead(), c.changedWhileRead);
    }
}

TEST_F(ChangingFileTest, WithoutAGuardTheFileIsReadIntoMemory) {
    // Take every guard there is, so the file cannot be mapped safely.
    const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    std::vector<std::unique_ptr<GuardedRange>> taken;
    for (;;) {
        auto guard = std::make_unique<GuardedRange>(reinterpret_cast<void*>(page), page);
        if (!guard->guarded()) {
            break;
        }
        taken.push_back(std::move(guard));
    }
    const FileBytes contents{RegularFile(file_)};
    std::filesystem::resize_file(file_, 0);
    EXPECT_TRUE(contents.bytes() == text_);
    EXPECT_FALSE(contents.changedWhileRead());
}

// A SIGBUS that no guarded range explains still ends the process, also once
// the guard's handler is installed: it must not retry the read for ever.
TEST(GuardedRangeDeathTest, ABusErrorElsewhereStillEndsTheProcess) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("tallyfold-unguarded-" + std::to_string(::getpid()) + ".bin");
    std::ofstream(file, std::ios::binary) << std::string(8192, 'x');
    const auto diesOfIt = [](int status) {
        return WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) != 0);
    };
    EXPECT_EXIT(
        {
            const RegularFile opened(file);
            const GuardedRange installsTheHandler(reinterpret_cast<void*>(4096), 4096);
            void* mapped = ::mmap(nullptr, 8192, PROT_READ, MAP_PRIVATE, opened.descriptor(), 0);
            std::filesystem::resize_file(file, 0);
            const volatile char vanished = static_cast<const char*>(mapped)[4096];
            std::exit(vanished);
        },
        diesOfIt, "");
    std::filesystem::remove(file);
}

} // namespace
} // namespace tallyfold
