/*
 * Builds the XML parts of the workbook package that sit around the worksheets: the content-types
 * list, the package relationships, the workbook's sheet list and the workbook's relationships. The
 * numbering has to agree across these calls. Sheet i is part /xl/worksheets/sheet{i}.xml in the
 * content types, relationship rId{i} in the workbook relationships, and sheetId and r:id {i} in
 * the workbook. So buildContentTypes, buildWorkbookRels and buildWorkbookXML must get the same
 * sheet count and order, and the styles relationship takes the id after the last sheet.
 */
#include "Engines/Export/PackageParts.h"

#include "Engines/Export/WorksheetMarkup.h"

namespace tallyfold::export_detail {
namespace {

constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
constexpr std::string_view kRelationshipsNamespace =
    "http://schemas.openxmlformats.org/package/2006/relationships";
constexpr std::string_view kRelationshipTypes =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// Writes one relationship with no trailing newline. The id becomes "rId" plus its decimal number,
// and the type is appended to the officeDocument relationships base, so "worksheet" gives
// .../relationships/worksheet.
void appendRelationship(std::string& out, std::size_t id, std::string_view type, std::string_view target) {
    out.append("<Relationship Id=\"rId").append(std::to_string(id)).append("\" Type=\"");
    out.append(kRelationshipTypes).append("/").append(type);
    out.append("\" Target=\"").append(target).append("\"/>");
}

} // namespace

// The two defaults cover every .rels and .xml part, so only the workbook, the styles and each
// worksheet need an override with their own type. A sheet count of 0 leaves only the workbook and
// styles overrides.
std::string buildContentTypes(std::size_t sheetCount) {
    std::string out(kDeclaration);
    out.append(
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">\n"
        "<Default Extension=\"rels\" "
        "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>\n"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>\n"
        "<Override PartName=\"/xl/workbook.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>\n"
        "<Override PartName=\"/xl/styles.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>");
    for (std::size_t i = 1; i <= sheetCount; ++i) {
        out.append("\n<Override PartName=\"/xl/worksheets/sheet").append(std::to_string(i));
        out.append(
            ".xml\" "
            "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>");
    }
    out.append("\n</Types>");
    return out;
}

// The package has one relationship, to the workbook, and it does not depend on the sheet count, so
// it is a single literal.
std::string_view packageRelationshipsXML() {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
           "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">\n"
           "<Relationship Id=\"rId1\" "
           "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
           "Target=\"xl/workbook.xml\"/>\n"
           "</Relationships>";
}

std::string buildWorkbookXML(std::span<const std::string_view> sheetNames) {
    std::string out(kDeclaration);
    out.append("<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" xmlns:r=\"");
    out.append(kRelationshipTypes).append("\">\n<sheets>");
    // sheetId and r:id both take the sheet's 1-based position, matching rId{i} in
    // buildWorkbookRels; the third name gets sheetId 3 and r:id rId3.
    int position = 0;
    for (std::string_view name : sheetNames) {
        const std::string number = std::to_string(++position);
        out.append("<sheet name=\"");
        // Sheet names are escaped like cell text, so a name with & or < keeps the part
        // well-formed.
        appendXmlEscaped(out, name);
        out.append("\" sheetId=\"").append(number).append("\" r:id=\"rId").append(number).append("\"/>");
    }
    out.append("</sheets>\n</workbook>");
    return out;
}

std::string buildWorkbookRels(std::size_t sheetCount) {
    std::string out(kDeclaration);
    out.append("<Relationships xmlns=\"").append(kRelationshipsNamespace).append("\">\n");
    for (std::size_t i = 1; i <= sheetCount; ++i) {
        appendRelationship(out, i, "worksheet", "worksheets/sheet" + std::to_string(i) + ".xml");
    }
    // With three sheets, the sheets are rId1 to rId3 and the styles part is rId4.
    appendRelationship(out, sheetCount + 1, "styles", "styles.xml");
    out.append("\n</Relationships>");
    return out;
}

} // namespace tallyfold::export_detail
