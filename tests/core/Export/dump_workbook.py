"""Reads an .xlsx file with openpyxl and zipfile and prints what a reader sees, as JSON.

Usage: dump_workbook.py WORKBOOK.xlsx [MAX_ROWS]
Output: {"entries": [names in archive order], "badEntry": first entry failing its CRC or null,
         "sheets": [{"title", "freeze", "widths": {letter: width}, "rowCount",
                     "rows": [[{"value", "type", "format", "style"}...]...], "lastRow": [...]}]}
MAX_ROWS keeps "rows" of a large sheet short; "lastRow" is always the sheet's last row.
"style" names what the cell's look says about its format: "header" (bold white on
dark teal), "total" (bold on pale teal with a double bottom border) or "plain".
"""
import json
import warnings
import sys
import zipfile

import openpyxl


def style_of(cell):
    fill = cell.fill.fgColor.rgb if cell.fill is not None and cell.fill.fill_type == "solid" else None
    if cell.font.b and fill == "FF0F4C5C" and cell.font.color is not None and cell.font.color.rgb == "FFFFFFFF":
        return "header"
    if cell.font.b and fill == "FFE2F1F4" and cell.border.bottom.style == "double" and cell.border.top.style == "thin":
        return "total"
    return "plain"


def dump(path, max_rows=None):
    with zipfile.ZipFile(path) as archive:
        entries = [info.filename for info in archive.infolist()]
        bad_entry = archive.testzip()
    with warnings.catch_warnings():
        # The workbook defines cell formats but no named cell styles, which openpyxl mentions.
        warnings.simplefilter("ignore")
        workbook = openpyxl.load_workbook(path)
    sheets = []
    for sheet in workbook.worksheets:
        rows = [[{"value": cell.value, "type": cell.data_type, "format": cell.number_format,
                  "style": style_of(cell)} for cell in row] for row in sheet.iter_rows()]
        widths = {letter: dimension.width for letter, dimension in sheet.column_dimensions.items()
                  if dimension.customWidth}
        sheets.append({"title": sheet.title, "freeze": sheet.freeze_panes, "widths": widths,
                       "rowCount": len(rows), "rows": rows[:max_rows], "lastRow": rows[-1] if rows else []})
    return {"entries": entries, "badEntry": bad_entry, "sheets": sheets}


if __name__ == "__main__":
    json.dump(dump(sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else None), sys.stdout, ensure_ascii=False)
