/*
 * Checks the ZIP archive that MinimalZipWriter builds by reading its bytes back at fixed offsets
 * of the ZIP layout. The layout is local headers with their data from offset 0, then the central
 * directory from body().size(), then the 22-byte end record. Expected CRCs come from zlib's crc32,
 * and deflated payloads are checked by inflating them through the fixture. Other tests pin three
 * things: finalize can be called again without changing the writer, duplicate paths are both kept,
 * and counts, name lengths and 32-bit fields past the format's limits throw ZipLimitError and
 * leave the writer as it was.
 */
#include "Engines/Export/MinimalZipWriter.h"
#include "Engines/Export/ZipDeflate.h"
#include "ExportFixtures.h"

#include <gmock/gmock.h>
#include <zlib.h>

namespace tallyfold {
namespace {

using ::testing::HasSubstr;

// Reads a little-endian 16-bit field; bytes.at throws std::out_of_range instead of reading past
// the archive, and the casts through uint8_t keep a byte such as 0xFF from sign-extending into the
// upper bits.
uint32_t u16At(const std::string& bytes, std::size_t offset) {
    return uint32_t{static_cast<uint8_t>(bytes.at(offset))} |
           uint32_t{static_cast<uint8_t>(bytes.at(offset + 1))} << 8;
}

// Low half first, so the bytes 50 4B 03 04 read as 0x04034B50.
uint32_t u32At(const std::string& bytes, std::size_t offset) {
    return u16At(bytes, offset) | u16At(bytes, offset + 2) << 16;
}

// 200 rows that differ only in their numbers, long and repetitive enough that deflate shrinks
// them, so the tests expect method 8 for this text.
std::string sampleXml() {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<sheetData>";
    for (int row = 1; row <= 200; ++row) {
        xml += "<row r=\"" + std::to_string(row) + "\"><c r=\"A" + std::to_string(row) +
               "\" s=\"0\" t=\"inlineStr\"><is><t>Payout</t></is></c></row>";
    }
    return xml + "</sheetData>";
}

// The fields a local header and a central header share, read at their offsets.
struct CommonFields {
    uint32_t method, time, date, crc, compressedSize, uncompressedSize, nameLength, extraLength;
    friend bool operator==(const CommonFields&, const CommonFields&) = default;
};

// The offset is where the method field sits: 8 bytes into a local header, 10 into a central
// header, so one reader serves both and the two results can be compared with ==.
CommonFields commonFieldsAt(const std::string& bytes, std::size_t offset) {
    return {u16At(bytes, offset),      u16At(bytes, offset + 2),  u16At(bytes, offset + 4),
            u32At(bytes, offset + 6),  u32At(bytes, offset + 10), u32At(bytes, offset + 14),
            u16At(bytes, offset + 18), u16At(bytes, offset + 20)};
}

TEST(MinimalZipWriterTest, WriterWithoutEntriesFinalizesToTheEndRecordAlone) {
    const std::string archive = MinimalZipWriter().finalize();
    // With no entries the archive is only the end record: its signature followed by 18 bytes of
    // zero counts, sizes, offset and comment length.
    ASSERT_EQ(archive.size(), 22u);
    EXPECT_EQ(u32At(archive, 0), 0x06054B50u);
    for (std::size_t offset = 4; offset < 22; offset += 2) {
        EXPECT_EQ(u16At(archive, offset), 0u) << offset;
    }
}

TEST(MinimalZipWriterTest, EntriesAreStoredOrDeflatedBySizeWithEveryHeaderFieldSet) {
    const std::string xml = sampleXml();
    const struct {
        std::string_view path;
        std::string data;
        uint32_t method;
    } cases[] = {
        {"empty.xml", "", 0},
        {"tiny.txt", "abc", 0}, // deflate cannot shrink three bytes
        {"xl/worksheets/sheet1.xml", xml, 8},
        {"xl/\u00DCn\u00EFc\u00F6d\u00E9 \u20AC.xml", "abc", 0}, // the name length counts bytes
    };
    MinimalZipWriter writer;
    for (const auto& c : cases) {
        writer.addEntry(c.path, c.data);
    }
    const std::string archive = writer.finalize();

    // local walks the local headers from the start; central walks the central directory, which
    // begins where the body of local headers and data ends.
    std::size_t local = 0;
    std::size_t central = writer.body().size();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const uint32_t crc = static_cast<uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(c.data.data()), static_cast<uInt>(c.data.size())));
        EXPECT_EQ(u32At(archive, local), 0x04034B50u);
        EXPECT_EQ(u16At(archive, local + 4), 20u);
        // Flag bit 11 marks the names as UTF-8, which the non-ASCII path case needs.
        EXPECT_EQ(u16At(archive, local + 6), 0x0800u);
        const CommonFields fields = commonFieldsAt(archive, local + 8);
        EXPECT_EQ(fields.method, c.method);
        EXPECT_EQ(fields.time, 0u);
        EXPECT_EQ(fields.date, 0x5A21u);
        EXPECT_EQ(fields.crc, crc);
        EXPECT_EQ(fields.uncompressedSize, c.data.size());
        EXPECT_EQ(fields.nameLength, c.path.size());
        EXPECT_EQ(fields.extraLength, 0u);
        EXPECT_EQ(archive.substr(local + 30, c.path.size()), c.path);
        // The header's compressed size decides how many bytes are taken, so a wrong size shows up
        // here as a payload mismatch.
        const std::string payload = archive.substr(local + 30 + c.path.size(), fields.compressedSize);
        if (c.method == 0) {
            EXPECT_EQ(payload, c.data);
        } else {
            // Deflated data must be shorter than the input and inflate back to it exactly, with
            // the stream ending at the payload's last byte.
            EXPECT_LT(payload.size(), c.data.size());
            EXPECT_EQ(testing::inflateRaw(payload, c.data.size()), c.data);
        }

        EXPECT_EQ(u32At(archive, central), 0x02014B50u);
        EXPECT_EQ(u16At(archive, central + 4), 20u);
        EXPECT_EQ(u16At(archive, central + 6), 20u);
        EXPECT_EQ(u16At(archive, central + 8), 0x0800u);
        // The central header repeats the local header's method, time, date, CRC, sizes and name
        // lengths field for field.
        EXPECT_EQ(commonFieldsAt(archive, central + 10), fields);
        // File comment length, disk number start and internal attributes are all zero, and so are
        // the external attributes at 38.
        for (std::size_t offset : {32u, 34u, 36u}) {
            EXPECT_EQ(u16At(archive, central + offset), 0u);
        }
        EXPECT_EQ(u32At(archive, central + 38), 0u);
        // Offset 42 points back at this entry's local header, which is where local stands now.
        EXPECT_EQ(u32At(archive, central + 42), local);
        EXPECT_EQ(archive.substr(central + 46, c.path.size()), c.path);

        // A local header is 30 fixed bytes plus the name and payload; a central header is 46 plus
        // the name, since neither has an extra field or a comment.
        local += 30 + c.path.size() + fields.compressedSize;
        central += 46 + c.path.size();
    }
    EXPECT_EQ(local, writer.body().size());
    EXPECT_EQ(u32At(archive, central), 0x06054B50u);
    // Entries on this disk and entries in total both equal the case count, 4.
    EXPECT_EQ(u16At(archive, central + 8), std::size(cases));
    EXPECT_EQ(u16At(archive, central + 10), std::size(cases));
    // The directory's size is the bytes walked since it began, and its offset is the body size.
    EXPECT_EQ(u32At(archive, central + 12), central - writer.body().size());
    EXPECT_EQ(u32At(archive, central + 16), writer.body().size());
    EXPECT_EQ(u16At(archive, central + 20), 0u);
    EXPECT_EQ(archive.size(), central + 22);
}

TEST(MinimalZipWriterTest, FinalizeLeavesTheWriterAsItWas) {
    MinimalZipWriter writer;
    writer.addEntry("a.xml", sampleXml());
    const std::string first = writer.finalize();
    // A second finalize gives the same bytes, so finalizing does not consume or change the
    // entries.
    EXPECT_EQ(writer.finalize(), first);
    writer.addEntry("b.xml", "b");
    const std::string second = writer.finalize();
    EXPECT_EQ(writer.entries().size(), 2u);
    // The second entry's local header starts where the first archive's central directory began, so
    // everything before it must be byte for byte the same.
    EXPECT_EQ(second.substr(0, writer.entries()[1].localHeaderOffset),
              first.substr(0, writer.entries()[1].localHeaderOffset));
}

TEST(MinimalZipWriterTest, DuplicatePathsAreWrittenAsTheyCome) {
    MinimalZipWriter writer;
    writer.addEntry("same.xml", "one");
    writer.addEntry("same.xml", "two");
    ASSERT_EQ(writer.entries().size(), 2u);
    EXPECT_EQ(writer.entries()[0].pathBytes, writer.entries()[1].pathBytes);
    // Both entries are kept under the same path bytes; their different CRCs show that each keeps
    // its own data.
    EXPECT_NE(writer.entries()[0].crc, writer.entries()[1].crc);
}

// A cut count, size or offset would give an archive that unpacks to the wrong
// data; the writer refuses instead and stays as it was.
TEST(MinimalZipWriterLimitsTest, CountsAndNameLengthsPastTheFormatsFieldsAreRefused) {
    MinimalZipWriter writer;
    // 65,535 is the longest name the 16-bit length field holds; one byte more throws.
    writer.addEntry(std::string(65535, 'n'), "");
    EXPECT_THROW(writer.addEntry(std::string(65536, 'n'), ""), ZipLimitError);
    // 0xFFFF entries would read as "the count is in a Zip64 record".
    for (int i = 1; i < 0xFFFE; ++i) {
        writer.addEntry("e", "");
    }
    const std::string full = writer.finalize();
    // Total entries sits at offset 10 of the 22-byte end record, hence size - 12; one entry from
    // above plus 0xFFFD from the loop makes 0xFFFE.
    EXPECT_EQ(u16At(full, full.size() - 12), 0xFFFEu);
    try {
        writer.addEntry("one too many", "");
        ADD_FAILURE() << "no error";
    } catch (const ZipLimitError& error) {
        // The message gives the limit with a thousands separator.
        EXPECT_THAT(error.what(), HasSubstr("65,534"));
    }
    // The refused entry leaves no trace: the count and the finalized bytes match those from before
    // the call.
    EXPECT_EQ(writer.entries().size(), 0xFFFEu);
    EXPECT_EQ(writer.finalize(), full);
}

TEST(MinimalZipWriterLimitsTest, SizesAndOffsetsFromTheZip64MarkerOnAreRefusedWithAReadableMessage) {
    // 0xFFFFFFFE is the largest value accepted; 0xFFFFFFFF, the Zip64 marker, and anything above
    // it throw.
    EXPECT_EQ(export_detail::checkedField32(0xFFFFFFFEu, "the archive"), 0xFFFFFFFEu);
    for (const uint64_t value : {uint64_t{0xFFFFFFFFu}, uint64_t{0x100000000u}}) {
        try {
            export_detail::checkedField32(value, "the archive");
            ADD_FAILURE() << value << ": no error";
        } catch (const ZipLimitError& error) {
            EXPECT_STREQ(error.what(),
                         "The workbook is too large for the ZIP format: the archive would pass 4 GB.");
        }
    }
}

TEST(ZipDeflateTest, Crc32AndRawDeflateAreZlibsStandardForms) {
    // 0xCBF43926 is the standard CRC-32 check value for the digits 1 to 9, and empty input gives
    // 0.
    EXPECT_EQ(export_detail::computeCRC32("123456789"), 0xCBF43926u);
    EXPECT_EQ(export_detail::computeCRC32(""), 0u);
    // Empty input gives an engaged, empty string, since an optional compares equal to a string
    // only when it holds one.
    EXPECT_EQ(export_detail::rawDeflate(""), std::string());
    const std::string xml = sampleXml();
    const auto deflated = export_detail::rawDeflate(xml);
    ASSERT_TRUE(deflated.has_value());
    EXPECT_EQ(testing::inflateRaw(*deflated, xml.size()), xml);
}

} // namespace
} // namespace tallyfold
