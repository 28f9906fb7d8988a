#pragma once

#include "Views/Kit/Colours.h"

#include <QRect>
#include <QString>

class QPainter;
class QStyleOptionViewItem;

// What the rows of the results tables and of the manual-match lists share
// when a delegate draws them: the background, the colours on a selected row,
// a text over its secondary line, and the pills.
namespace tallyfold::RowPainter {

// The row's background and selection as the style draws an empty item, with
// the style's focus frame on the current cell.
void paintBackground(QPainter& painter, const QStyleOptionViewItem& option);
// The same without the focus frame, which the style would fill much like a
// selection: the current row gets a plain outline instead, so a row reads as
// chosen only when it is.
void paintOutlinedBackground(QPainter& painter, const QStyleOptionViewItem& option);

// `tint` as drawn on the row: on a selected row, the selection's text colour.
QColor ink(const QStyleOptionViewItem& option, style::Tint tint);

// The height of a text over its secondary line.
int linesHeight();
// A text over its secondary line, each elided to the area's width, centred
// together in the area; without a secondary line the text alone is centred.
void paintLines(QPainter& painter, const QStyleOptionViewItem& option, const QRect& area, const QString& text,
                const QString& secondary);

// A pill at the area's leading edge, centred vertically. On a selected row it
// turns white, like the row's text.
void paintPill(QPainter& painter, const QStyleOptionViewItem& option, const QRect& area, const QString& text,
               style::Tint tint);

} // namespace tallyfold::RowPainter
