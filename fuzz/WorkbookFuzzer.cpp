// The workbook writer on results full of hostile texts: whatever the texts,
// the archive must read back entry by entry with good checksums, every part
// must be well-formed XML, and no cell may hold more text than a spreadsheet
// program accepts.

#include "Engines/Export/XLSXExporter.h"
#include "FuzzCheck.h"
#include "FuzzedRecords.h"
#include "ZipEntries.h"

#include <array>
#include <cstring>
#include <expat.h>

namespace {

using namespace tallyfold;
using tallyfold::fuzzing::require;

// The longest text a spreadsheet program accepts in a cell, in UTF-16 code units.
constexpr std::size_t kCellTextLimit = 32'767;

// Expected entry names, in the exact order the archive must list them.
constexpr std::array<std::string_view, 10> kEntryNames = {"[Content_Types].xml",
                                                          "_rels/.rels",
                                                          "xl/workbook.xml",
                                                          "xl/_rels/workbook.xml.rels",
                                                          "xl/styles.xml",
                                                          "xl/worksheets/sheet1.xml",
                                                          "xl/worksheets/sheet2.xml",
                                                          "xl/worksheets/sheet3.xml",
                                                          "xl/worksheets/sheet4.xml",
                                                          "xl/worksheets/sheet5.xml"};

// The UTF-16 length of the text inside the <t> element being read.
struct CellText {
    // Set only between the start and end of a t element, so text in other elements is not counted.
    bool inside = false;
    std::size_t units = 0;
};

// Each t start resets the count, so every cell is measured on its own.
void onStart(void* state, const XML_Char* name, const XML_Char**) {
    if (std::strcmp(name, "t") == 0) {
        *static_cast<CellText*>(state) = {true, 0};
    }
}

void onEnd(void* state, const XML_Char* name) {
    auto& text = *static_cast<CellText*>(state);
    if (std::strcmp(name, "t") == 0) {
        // The limit is checked when the element closes, after all of its text chunks have been
        // counted.
        require(text.units <= kCellTextLimit, "a cell's text fits in a cell");
        text.inside = false;
    }
}

// The parser may deliver one element's text in several chunks, so units add up across calls until
// onEnd.
void onText(void* state, const XML_Char* text, int length) {
    auto& cell = *static_cast<CellText*>(state);
    if (!cell.inside) {
        return;
    }
    for (int i = 0; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // Only lead bytes are counted, not continuation bytes of the form 10xxxxxx. A four-byte
        // sequence is a character beyond U+FFFF, which takes two UTF-16 units. For example, "é"
        // followed by an emoji counts 1 + 2 = 3.
        if ((byte & 0xC0) != 0x80) {
            cell.units += byte >= 0xF0 ? 2 : 1;
        }
    }
}

void requireWellFormed(const std::string& xml) {
    XML_Parser parser = XML_ParserCreate(nullptr);
    CellText cell;
    XML_SetUserData(parser, &cell);
    XML_SetElementHandler(parser, onStart, onEnd);
    XML_SetCharacterDataHandler(parser, onText);
    // The whole part is parsed in one call with the final flag set, so an unclosed element is
    // reported as an error.
    const XML_Status status = XML_Parse(parser, xml.data(), static_cast<int>(xml.size()), XML_TRUE);
    if (status != XML_STATUS_OK) {
        // The error text and line number are read while the parser still exists, before it is
        // freed below.
        std::fprintf(stderr, "%s at line %lu\n", XML_ErrorString(XML_GetErrorCode(parser)),
                     static_cast<unsigned long>(XML_GetCurrentLineNumber(parser)));
    }
    XML_ParserFree(parser);
    require(status == XML_STATUS_OK, "every part is well-formed XML");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::FuzzInput input(data, size);
    // The two names are drawn before the result, so they consume the first bytes of the input.
    const std::string nameA = input.hostileText(true);
    const std::string nameB = input.hostileText(true);
    const ReconciliationResult result = fuzzing::fuzzedResult(input);
    // The clock always returns one constant, so the workbook bytes depend only on the fuzz input.
    const XLSXExporter exporter([] { return Timestamp{std::chrono::seconds{1'767'225'600}}; });

    const std::vector<fuzzing::ZipEntry> entries =
        fuzzing::readZipEntries(exporter.generateAuditWorkbookData(result, nameA, nameB));

    // The count is checked first, so the loop below indexes kEntryNames within bounds.
    require(entries.size() == kEntryNames.size(), "the ten parts of the package");
    for (std::size_t i = 0; i < entries.size(); ++i) {
        require(entries[i].name == kEntryNames[i], "the parts in their order");
        requireWellFormed(entries[i].data);
    }
    return 0;
}
