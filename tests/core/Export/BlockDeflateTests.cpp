/*
 * Tests export_detail::blockDeflate, which deflates data in blocks on a WorkPool. The result must
 * be one raw deflate stream that inflates to the data and carries the CRC-32 of the whole data.
 * Its bytes must depend only on the block size, equal rawDeflate when there is one block, and stay
 * within 1% of its size. MinimalZipWriter::prepareEntry must use the block output above
 * kBlockDeflateThreshold. A DeflatingSink fed the same text in any pieces must finish to the entry
 * prepareEntry gives for the whole text.
 */
#include "Engines/Export/BlockDeflate.h"
#include "Engines/Export/DeflatingSink.h"
#include "Engines/Export/MinimalZipWriter.h"
#include "Engines/Export/ZipDeflate.h"
#include "ExportFixtures.h"

#include <gtest/gtest.h>
#include <zlib.h>

namespace tallyfold {
namespace {

using export_detail::blockDeflate;

// zlib's crc32 from seed 0 over all bytes in one call, the reference the block result must equal.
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

// Sizes sit on and one byte past block boundaries. The last case uses 1000-byte blocks, far below
// deflate's 32 KiB window, so a block's matches can reach back over many earlier blocks.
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
            // inflateRaw is given the expected size, and a longer or shorter stream fails the
            // comparison.
            EXPECT_EQ(testing::inflateRaw(*result.deflated, data.size()), data);
        }
    }
}

// 700,000 bytes in 64 KiB blocks is 11 blocks, so 16 threads is more threads than blocks.
TEST(BlockDeflateTest, BytesDependOnTheBlockSizeAloneNotOnTheThreads) {
    const std::string data = sheetLikeXml(700'000);
    WorkPool onePool(1);
    const std::string oneThread = *blockDeflate(data, 64 * 1024, onePool).deflated;
    for (std::size_t threads : {2u, 5u, 16u}) {
        SCOPED_TRACE(threads);
        WorkPool pool(threads);
        EXPECT_EQ(*blockDeflate(data, 64 * 1024, pool).deflated, oneThread);
    }
    // The overload without a pool must give the same bytes too.
    EXPECT_EQ(*blockDeflate(data, 64 * 1024).deflated, oneThread);
}

TEST(BlockDeflateTest, OneBlockIsExactlyTheSingleCallStream) {
    const std::string data = sheetLikeXml(50'000);
    // When the block is the whole data there is one block, and the optionals must match byte for
    // byte, including being empty together.
    EXPECT_EQ(blockDeflate(data, data.size()).deflated, export_detail::rawDeflate(data));
}

// Each block starts from the window before it; without that, blocks of this
// size would lose several per cent against a single call.
TEST(BlockDeflateTest, BlocksCompressNearlyAsWellAsOneCall) {
    const std::string data = sheetLikeXml(2'000'000);
    const std::size_t single = export_detail::rawDeflate(data)->size();
    WorkPool pool(4);
    const std::size_t blocks = blockDeflate(data, 64 * 1024, pool).deflated->size();
    // Allowed slack is one per cent of the single-call size, integer-divided.
    EXPECT_LE(blocks, single + single / 100) << single;
}

// The entry must be method 8 (deflate in ZIP) with the whole data's CRC and size, and a payload
// equal to blockDeflate at its default block size.
TEST(BlockDeflateTest, EntriesAboveTheThresholdAreDeflatedInBlocksAndChecksummedWhole) {
    const std::string data = sheetLikeXml(export_detail::kBlockDeflateThreshold + 3 * 1024 * 1024 + 17);
    const MinimalZipWriter::PreparedEntry entry = MinimalZipWriter::prepareEntry(data);
    EXPECT_EQ(entry.compressionMethod, 8);
    EXPECT_EQ(entry.crc, onePassCrc(data));
    EXPECT_EQ(entry.uncompressedSize, data.size());
    EXPECT_EQ(entry.payload, *blockDeflate(data).deflated);
    EXPECT_EQ(testing::inflateRaw(entry.payload, data.size()), data);
}

// Pieces of `data`: all of it at once, many odd-sized ones, or lengths that
// wander from a few bytes to a few megabytes.
std::vector<std::string_view> cut(std::string_view data, std::string_view how) {
    std::vector<std::string_view> pieces;
    uint64_t state = 12345;
    for (std::size_t at = 0; at < data.size();) {
        std::size_t length = data.size();
        if (how == "odd") {
            // 1,000,003 bytes is odd, so piece edges fall inside blocks rather than on their
            // boundaries.
            length = 1'000'003;
        } else if (how == "wandering") {
            // A 64-bit linear congruential step from a fixed seed, so the lengths are the same
            // every run. The upper bits give lengths from 1 to 3 MiB.
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            length = 1 + static_cast<std::size_t>((state >> 33) % (3 * 1024 * 1024));
        }
        pieces.push_back(data.substr(at, length));
        at += pieces.back().size();
    }
    return pieces;
}

// A worksheet deflated while it is built must be the entry of its whole text,
// however it arrives and however many threads compress it.
TEST(DeflatingSinkTest, PiecesGiveTheEntryOfTheWholeText) {
    const std::size_t threshold = export_detail::kBlockDeflateThreshold;
    const std::size_t block = export_detail::kDeflateBlockBytes;
    for (const std::size_t bytes :
         {std::size_t{0}, threshold - 5, threshold + 1, 12 * block, 17 * block + 4321}) {
        const std::string data = sheetLikeXml(bytes);
        const MinimalZipWriter::PreparedEntry expected = MinimalZipWriter::prepareEntry(data);
        for (const std::size_t threads : {1u, 2u, 7u}) {
            WorkPool pool(threads);
            for (const std::string_view how : {"whole", "odd", "wandering"}) {
                export_detail::DeflatingSink sink(pool);
                for (const std::string_view piece : cut(data, how)) {
                    sink.append(piece);
                }
                // finish is called on an rvalue, so the sink is used up here.
                const MinimalZipWriter::PreparedEntry entry = std::move(sink).finish();
                const std::string context = std::to_string(bytes) + " bytes, " + std::to_string(threads) +
                                            " threads, " + std::string(how);
                EXPECT_EQ(entry.crc, expected.crc) << context;
                EXPECT_EQ(entry.uncompressedSize, expected.uncompressedSize) << context;
                EXPECT_EQ(entry.compressionMethod, expected.compressionMethod) << context;
                // EXPECT_TRUE on == avoids printing megabytes of payload on failure.
                EXPECT_TRUE(entry.payload == expected.payload) << context;
            }
        }
    }
}

} // namespace
} // namespace tallyfold
