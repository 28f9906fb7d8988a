#include "Views/Results/RowDelegate.h"

#include "Views/Kit/Icons.h"
#include "Views/Kit/Style.h"
#include "Views/Results/RowTableModel.h"

#include <QApplication>
#include <QPainter>

namespace tallyfold {
namespace {

constexpr int cellMargin = 6;

// The cell's background and selection as the style draws an empty item.
void paintBackground(QPainter& painter, const QStyleOptionViewItem& option) {
    QStyleOptionViewItem background = option;
    background.text.clear();
    background.icon = {};
    const QWidget* widget = option.widget;
    QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &background, &painter, widget);
}

QColor ink(const QStyleOptionViewItem& option, style::Tint tint) {
    if (option.state & QStyle::State_Selected) {
        return option.palette.color(QPalette::HighlightedText);
    }
    return style::color(tint, option.palette);
}

} // namespace

void MatchTableDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    switch (index.column()) {
    case MatchTableModel::kind:
        paintKind(*painter, option, index);
        return;
    case MatchTableModel::description:
        paintDescription(*painter, option, index);
        return;
    case MatchTableModel::status:
        paintStatus(*painter, option, index);
        return;
    default:
        QStyledItemDelegate::paint(painter, option, index);
    }
}

void MatchTableDelegate::paintKind(QPainter& painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    paintBackground(painter, option);
    const auto tint = static_cast<style::Tint>(index.data(MatchTableModel::tintRole).toInt());
    const QFont font = index.data(Qt::FontRole).value<QFont>();
    const int iconSize = QFontMetrics(font).height();
    QRect area = option.rect.adjusted(cellMargin, 0, -cellMargin, 0);
    // On a selected row the symbol turns white with its glyph in the selection's colour.
    const bool selected = option.state & QStyle::State_Selected;
    const QPixmap symbol = style::tintedPixmap(
        icons::icon(index.data(MatchTableModel::symbolRole).toString().toStdString()),
        QSize(iconSize, iconSize),
        selected ? option.palette.color(QPalette::HighlightedText) : style::color(tint, option.palette),
        painter.device()->devicePixelRatioF(),
        selected ? option.palette.color(QPalette::Highlight) : Qt::white);
    if (!symbol.isNull()) {
        painter.drawPixmap(area.left(), area.center().y() - iconSize / 2 + 1, symbol);
        area.setLeft(area.left() + iconSize + 5);
    }
    painter.save();
    painter.setFont(font);
    painter.setPen(ink(option, style::Tint::primary));
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, index.data().toString());
    painter.restore();
}

void MatchTableDelegate::paintDescription(QPainter& painter, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const {
    paintBackground(painter, option);
    const QRect area = option.rect.adjusted(cellMargin, 0, -cellMargin, 0);
    const QFont summaryFont = style::font(style::TextStyle::callout);
    const QFontMetrics summaryMetrics(summaryFont);
    const QString summary = summaryMetrics.elidedText(index.data().toString(), Qt::ElideRight, area.width());
    const QString reasons = index.data(MatchTableModel::reasonsRole).toString();
    painter.save();
    painter.setFont(summaryFont);
    painter.setPen(ink(option, style::Tint::primary));
    if (reasons.isEmpty()) {
        painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, summary);
        painter.restore();
        return;
    }
    const QFont reasonsFont = style::font(style::TextStyle::caption2);
    const QFontMetrics reasonsMetrics(reasonsFont);
    const int height = summaryMetrics.height() + 2 + reasonsMetrics.height();
    const int top = area.top() + (area.height() - height) / 2;
    painter.drawText(QRect(area.left(), top, area.width(), summaryMetrics.height()), Qt::AlignLeft, summary);
    painter.setFont(reasonsFont);
    painter.setPen(ink(option, style::Tint::secondary));
    painter.drawText(
        QRect(area.left(), top + summaryMetrics.height() + 2, area.width(), reasonsMetrics.height()),
        Qt::AlignLeft, reasonsMetrics.elidedText(reasons, Qt::ElideRight, area.width()));
    painter.restore();
}

void MatchTableDelegate::paintStatus(QPainter& painter, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const {
    paintBackground(painter, option);
    const QString text = index.data().toString();
    const QFont font = style::font(style::TextStyle::caption2, QFont::DemiBold);
    const QSize size = style::Pill::sizeFor(text, font);
    const QRectF pill(option.rect.left() + cellMargin, option.rect.center().y() - size.height() / 2.0 + 0.5,
                      size.width(), size.height());
    if (option.state & QStyle::State_Selected) {
        // On the selection's colour the pill turns white, like the row's text.
        QPalette onSelection = option.palette;
        onSelection.setColor(QPalette::WindowText, option.palette.color(QPalette::HighlightedText));
        style::Pill::paint(painter, pill, text, font, style::Tint::primary, onSelection);
        return;
    }
    style::Pill::paint(painter, pill, text, font,
                       static_cast<style::Tint>(index.data(MatchTableModel::tintRole).toInt()),
                       option.palette);
}

} // namespace tallyfold
