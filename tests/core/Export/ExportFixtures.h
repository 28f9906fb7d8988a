#pragma once

#include "Models/ReconciliationResult.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace tallyfold::testing {

// A record with the fields the export writes.
TransactionRecord exportRecord(SourceSide side, int64_t rowIndex, std::string_view isoDate,
                               int64_t amountCents, int64_t feeCents, std::string description,
                               std::string reference = {});

MatchGroup group(MatchKind kind, MatchStatus status, std::vector<TransactionRecord> a,
                 std::vector<TransactionRecord> b, double confidence, std::vector<std::string> reasons);

// The demo month reconciled with the initial rules: three exact groups, two
// batches, two fuzzy candidates, one unmatched Source A row and two unmatched
// Source B rows; 19 of 22 rows matched, A net 7,223.26 against B 5,989.95.
ReconciliationResult demoLikeResult();

// The built-in demo month parsed, mapped with its presets and reconciled with
// the initial rules, as the workbench does it.
ReconciliationResult reconciledDemo();

// A folder of its own for each test, removed afterwards.
class TemporaryFolderTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    std::filesystem::path folder_;
};

std::string readFile(const std::filesystem::path& file);
void writeFile(const std::filesystem::path& file, std::string_view bytes);

// Inflates a raw deflate stream of `size` bytes' data with zlib; fails the
// test unless the stream ends exactly at the end of `deflated`, so a
// final-block bit set too early or missing shows.
std::string inflateRaw(const std::string& deflated, std::size_t size);

// Runs /usr/bin/python3 with a script from this folder and the arguments;
// returns its standard output, or fails the test when the script fails.
std::string runPythonScript(std::string_view script, const std::vector<std::string>& arguments);

} // namespace tallyfold::testing
