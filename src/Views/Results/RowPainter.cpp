#include "Views/Results/RowPainter.h"

#include "Views/Kit/Style.h"
#include "Views/Sheets/UnmatchedListColumns.h"

#include <QApplication>
#include <QPainter>

namespace tallyfold {
namespace {

constexpr int horizontalMargin = 8;
constexpr int verticalMargin = 5;
constexpr int lineSpacing = 2;

QFont firstLineFont() {
    return style::font(style::TextStyle::callout);
}
QFont secondLineFont() {
    return style::font(style::TextStyle::caption2);
}
QFont amountFont() {
    return style::font(style::TextStyle::callout, QFont::DemiBold);
}

} // namespace

QSize UnmatchedListDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    return {200, QFontMetrics(firstLineFont()).height() + lineSpacing +
                     QFontMetrics(secondLineFont()).height() + 2 * verticalMargin};
}

void UnmatchedListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    background.text.clear();
    // The style would fill the current row much like a selected one; it gets
    // a plain outline instead, so a row reads as chosen only when it is.
    background.state &= ~QStyle::State_HasFocus;
    const QWidget* widget = option.widget;
    QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);
    if (option.state & QStyle::State_HasFocus) {
        painter->save();
        painter->setPen(
            QPen(style::withOpacity(style::color(style::Tint::primary, option.palette), 0.45), 1));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(QRectF(option.rect).adjusted(0.5, 0.5, -0.5, -0.5));
        painter->restore();
    }

    const bool selected = option.state & QStyle::State_Selected;
    const QColor primary = selected ? option.palette.color(QPalette::HighlightedText)
                                    : style::color(style::Tint::primary, option.palette);
    const QColor secondary = selected ? option.palette.color(QPalette::HighlightedText)
                                      : style::color(style::Tint::secondary, option.palette);
    const QRect area =
        option.rect.adjusted(horizontalMargin, verticalMargin, -horizontalMargin, -verticalMargin);
    const QString amount = index.data(UnmatchedListModel::amountRole).toString();
    const QFontMetrics amountMetrics(amountFont());
    const int amountWidth = amountMetrics.horizontalAdvance(amount);
    const int textWidth = std::max(0, area.width() - amountWidth - 12);
    const QFontMetrics first(firstLineFont());
    const QFontMetrics second(secondLineFont());

    painter->save();
    painter->setPen(primary);
    painter->setFont(firstLineFont());
    painter->drawText(QRect(area.left(), area.top(), textWidth, first.height()),
                      Qt::AlignLeft | Qt::AlignVCenter,
                      first.elidedText(index.data().toString(), Qt::ElideRight, textWidth));
    painter->setFont(secondLineFont());
    painter->setPen(secondary);
    painter->drawText(
        QRect(area.left(), area.top() + first.height() + lineSpacing, textWidth, second.height()),
        Qt::AlignLeft | Qt::AlignVCenter,
        second.elidedText(index.data(UnmatchedListModel::detailRole).toString(), Qt::ElideRight, textWidth));
    painter->setFont(amountFont());
    painter->setPen(primary);
    painter->drawText(area, Qt::AlignRight | Qt::AlignVCenter, amount);
    painter->restore();
}

} // namespace tallyfold
