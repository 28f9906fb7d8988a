#pragma once

#include "Views/Kit/Colours.h"
#include "Views/Kit/Symbol.h"
#include "Views/Results/TableColumns.h"

#include <QFont>
#include <QString>
#include <string_view>

namespace tallyfold {

// How a cell is drawn: the plain text the style's own way, the others by
// RowDelegate with RowPainter.
enum class CellLook {
    text,          // the text in the column's font, colour and alignment
    symbolAndText, // the row's symbol in its tint before the text
    twoLines,      // the text over its secondary line
    pill,          // the text on a capsule of its tint
    listRow,       // the text over its secondary line, the trailing text at the far end
};

// The data roles of a cell beyond Qt's own.
enum RowRole : int {
    secondaryTextRole = Qt::UserRole, // the line under the text
    tintRole,                         // the style::Tint of the symbol or pill, as an int
    symbolRole,                       // the row's Symbol
    trailingTextRole,                 // the text at the far end of a list row
};

// One column of a list of rows, a row of that list's static table of
// columns: its title and widths, how its cells are drawn, and the functions
// that give a cell's data from its row. What a column does not show it
// leaves null.
template <class Row> struct RowColumn {
    using Text = QString (*)(const Row& row, std::string_view currencySymbol);

    const char* title = "";
    ColumnWidths widths = {};
    Qt::Alignment alignment = {}; // leading or trailing; none where the look places the texts
    CellLook look = CellLook::text;
    bool showsAmount = false; // holds an amount, written with the currency symbol
    bool hasToolTip = false;  // the text again, for a cell too narrow to show it whole
    Text text = nullptr;
    QFont (*font)(const Row& row) = nullptr;
    style::Tint (*foreground)(const Row& row) = nullptr;
    QString (*secondaryText)(const Row& row) = nullptr;
    style::Tint (*tint)(const Row& row) = nullptr;
    Symbol (*symbol)(const Row& row) = nullptr;
    Text trailingText = nullptr;
};

} // namespace tallyfold
