#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

// The package parts around the worksheets: content types, relationships and
// the workbook with its sheet list. Sheets are numbered from 1 in list order.
namespace tallyfold::export_detail {

std::string buildContentTypes(std::size_t sheetCount);
std::string_view packageRelationshipsXML();
std::string buildWorkbookXML(std::span<const std::string_view> sheetNames);
// The styles relationship follows the sheets: rId(sheetCount + 1).
std::string buildWorkbookRels(std::size_t sheetCount);

} // namespace tallyfold::export_detail
