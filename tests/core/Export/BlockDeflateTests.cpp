#include "Engines/Export/BlockDeflate.h"
#include "Engines/Export/MinimalZipWriter.h"
#include "Engines/Export/ZipDeflate.h"
#include "ExportFixtures.h"

#include <gtest/gtest.h>
#include <zlib.h>

namespace tallyfold {
namespace {

using export_detail::blockDeflate;

uint32_t onePassCrc(const std::string& data) {
    return static_cast<uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
}

// Rows like a worksheet's: repetitive markup around varying numbers and
// words, so matches reach back across block boundaries.
std::string sheetLikeXml(std::size_t bytes) {
    static constexpr const char* kWords[] = {"Acme Corp", "Northwind Labs", "Helios Analytics", "PixelCraft",
                                             "Globex GmbH"};
    std::string xml;
    for (uint64_t row = 1; xml.size() < bytes; ++row) {
        xml += "<row r=\"" + std::to_string(row) + "\"><c r=\"A" + std::to_string(row) +
               "\" t=\"inlineStr\"><is><t>" + kWords[row * 7 % 5] + " #" +
               std::to_string(row * 2654435761u % 100003) + "</t></is></c><c r=\"B" + std::to_string(row) +
               "\" s=\"3\"><v>" + std::to_string(row * 40503u % 9999991) + "</v></c></row>";
    }
    xml.resize(bytes);
    return xml;
}

TEST(BlockDeflateTest, BlocksInflateBackToTheDataAsOneStreamWithTheWholeDatasCrc) {
    const std::size_t block = 64 * 1024;
    const struct {
        const char* name;
        std::size_t bytes;
        std::size_t blockBytes;
    } cases[] = {
        {"empty", 0, block},
        {"one byte", 1, block},
        {"one block", block, block},
        {"one block and one byte", block + 1, block},
        {"exact multiple", 5 * block, block},
        {"several blocks and a tail", 5 * block + 123, block},
        {"blocks smaller than the window", 100'000, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string data = sheetLikeXml(c.bytes);
        WorkPool pool(3);
        const export_detail::BlockDeflated result = blockDeflate(data, c.blockBytes, pool);
        EXPECT_EQ(result.crc, onePassCrc(data));
        ASSERT_TRUE(result.deflated.has_value());
        if (data.empty()) {
            EXPECT_EQ(*result.deflated, ""); // as a single call gives it: the entry is stored
        } else {
            EXPECT_EQ(testing::inflateRaw(*result.deflated, data.size()), data);
        }
    }
}

TEST(BlockDeflateTest, BytesDependOnTheBlockSizeAloneNotOnTheThreads) {
    const std::string data = sheetLikeXml(700'000);
    WorkPool onePool(1);
    const std::string oneThread = *blockDeflate(data, 64 * 1024, onePool).deflated;
    for (std::size_t threads : {2u, 5u, 16u}) {
        SCOPED_TRACE(threads);
        WorkPool pool(threads);
        EXPECT_EQ(*blockDeflate(data, 64 * 1024, pool).deflated, oneThread);
    }
    EXPECT_EQ(*blockDeflate(data, 64 * 1024).deflated, oneThread);
}

TEST(BlockDeflateTest, OneBlockIsExactlyTheSingleCallStream) {
    const std::string data = sheetLikeXml(50'000);
    EXPECT_EQ(blockDeflate(data, data.size()).deflated, export_detail::rawDeflate(data));
}

// Each block starts from the window before it; without that, blocks of this
// size would lose several per cent against a single call.
TEST(BlockDeflateTest, BlocksCompressNearlyAsWellAsOneCall) {
    const std::string data = sheetLikeXml(2'000'000);
    const std::size_t single = export_detail::rawDeflate(data)->size();
    WorkPool pool(4);
    const std::size_t blocks = blockDeflate(data, 64 * 1024, pool).deflated->size();
    EXPECT_LE(blocks, single + single / 100) << single;
}

TEST(BlockDeflateTest, EntriesAboveTheThresholdAreDeflatedInBlocksAndChecksummedWhole) {
    const std::string data = sheetLikeXml(export_detail::kBlockDeflateThreshold + 3 * 1024 * 1024 + 17);
    const MinimalZipWriter::PreparedEntry entry = MinimalZipWriter::prepareEntry(data);
    EXPECT_EQ(entry.compressionMethod, 8);
    EXPECT_EQ(entry.crc, onePassCrc(data));
    EXPECT_EQ(entry.uncompressedSize, data.size());
    EXPECT_EQ(entry.payload, *blockDeflate(data).deflated);
    EXPECT_EQ(testing::inflateRaw(entry.payload, data.size()), data);
}

} // namespace
} // namespace tallyfold
