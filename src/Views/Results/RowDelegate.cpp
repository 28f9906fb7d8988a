/*
 * Paints table cells according to each column's CellLook, kept in looks_ by column index. Plain
 * text cells go to the style untouched. The other looks first draw the style's background, then
 * their content with RowPainter helpers. Every value comes from the model's data roles (display,
 * font, secondary text, tint, symbol, trailing text), so the delegate never sees the row type.
 */
#include "Views/Results/RowDelegate.h"

#include "Views/Kit/Colours.h"
#include "Views/Kit/TextStyle.h"
#include "Views/Kit/TintedSymbols.h"
#include "Views/Results/RowPainter.h"

#include <QPainter>
#include <algorithm>

namespace tallyfold {
namespace {

// A table cell's room on either side.
constexpr int cellMargin = 6;
// A list row's room around its texts, and between them and its trailing text.
constexpr int listMargin = 8;
constexpr int listVerticalMargin = 5;
constexpr int trailingGap = 12;

// Keeps the full height and takes 6 off each side, so a 100‑wide cell leaves 88 for content.
QRect cellArea(const QStyleOptionViewItem& option) {
    return option.rect.adjusted(cellMargin, 0, -cellMargin, 0);
}

style::Tint tintOf(const QModelIndex& index) {
    return static_cast<style::Tint>(index.data(tintRole).toInt());
}

void paintSymbolAndText(QPainter& painter, const QStyleOptionViewItem& option, const QModelIndex& index) {
    RowPainter::paintBackground(painter, option);
    const QFont font = index.data(Qt::FontRole).value<QFont>();
    // The symbol is a square as tall as the cell's font, and the text starts 5 past it.
    const int iconSize = QFontMetrics(font).height();
    QRect area = cellArea(option);
    // On a selected row the symbol turns white with its glyph in the selection's colour.
    const bool selected = option.state & QStyle::State_Selected;
    const QPixmap symbol =
        style::symbolPixmap(index.data(symbolRole).value<Symbol>(), QSize(iconSize, iconSize),
                            selected ? option.palette.color(QPalette::HighlightedText)
                                     : style::color(tintOf(index), option.palette),
                            painter.device()->devicePixelRatioF(),
                            selected ? option.palette.color(QPalette::Highlight) : Qt::white);
    // With no symbol the text starts at the area's left edge.
    if (!symbol.isNull()) {
        painter.drawPixmap(area.left(), area.center().y() - iconSize / 2 + 1, symbol);
        area.setLeft(area.left() + iconSize + 5);
    }
    // Saving and restoring keeps this cell's font and pen from reaching the next cell painted with
    // the same painter.
    painter.save();
    painter.setFont(font);
    painter.setPen(RowPainter::ink(option, style::Tint::primary));
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, index.data().toString());
    painter.restore();
}

void paintListRow(QPainter& painter, const QStyleOptionViewItem& option, const QModelIndex& index) {
    RowPainter::paintOutlinedBackground(painter, option);
    const QRect area = option.rect.adjusted(listMargin, listVerticalMargin, -listMargin, -listVerticalMargin);
    const QString trailing = index.data(trailingTextRole).toString();
    const QFont trailingFont = style::font(style::TextStyle::callout, QFont::DemiBold);
    // The lines get what the trailing text and the 12 gap leave, never below 0: an area 200 wide
    // with a trailing text 60 wide leaves 128. The trailing text itself is right‑aligned over the
    // whole area.
    const int textWidth =
        std::max(0, area.width() - QFontMetrics(trailingFont).horizontalAdvance(trailing) - trailingGap);
    RowPainter::paintLines(painter, option, QRect(area.left(), area.top(), textWidth, area.height()),
                           index.data().toString(), index.data(secondaryTextRole).toString());
    painter.save();
    painter.setFont(trailingFont);
    painter.setPen(RowPainter::ink(option, style::Tint::primary));
    painter.drawText(area, Qt::AlignRight | Qt::AlignVCenter, trailing);
    painter.restore();
}

} // namespace

CellLook RowDelegate::look(const QModelIndex& index) const {
    const auto column = static_cast<std::size_t>(index.column());
    // Columns beyond the known looks are painted as plain text.
    return column < looks_.size() ? looks_[column] : CellLook::text;
}

void RowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const {
    switch (look(index)) {
    case CellLook::text:
        QStyledItemDelegate::paint(painter, option, index);
        return;
    case CellLook::symbolAndText:
        paintSymbolAndText(*painter, option, index);
        return;
    case CellLook::twoLines:
        RowPainter::paintBackground(*painter, option);
        RowPainter::paintLines(*painter, option, cellArea(option), index.data().toString(),
                               index.data(secondaryTextRole).toString());
        return;
    case CellLook::pill:
        RowPainter::paintBackground(*painter, option);
        RowPainter::paintPill(*painter, option, cellArea(option), index.data().toString(), tintOf(index));
        return;
    case CellLook::listRow:
        paintListRow(*painter, option, index);
        return;
    }
}

// Table rows have one fixed height for all; a list row is as tall as its two lines.
QSize RowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    if (look(index) == CellLook::listRow) {
        return {200, RowPainter::linesHeight() + 2 * listVerticalMargin};
    }
    return QStyledItemDelegate::sizeHint(option, index);
}

} // namespace tallyfold
