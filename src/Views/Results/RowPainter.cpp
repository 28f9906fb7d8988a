/*
 * Drawing helpers shared by RowDelegate's composite looks. paintBackground lets the widget's style
 * draw a cell's selection and hover fill with its text and icon removed, so callers can draw their
 * own content on top. ink picks the pen colour, switching to the highlighted text colour on a
 * selected row. paintLines and paintPill lay out their text inside the area they are given.
 * linesHeight is the height of the two-line block paintLines centres, also used to size rows.
 */
#include "Views/Results/RowPainter.h"

#include "Views/Kit/Colours.h"
#include "Views/Kit/Painting.h"
#include "Views/Kit/Pill.h"
#include "Views/Kit/TextStyle.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOptionViewItem>

namespace tallyfold::RowPainter {
namespace {

constexpr int lineSpacing = 2;

QFont textFont() {
    return style::font(style::TextStyle::callout);
}

QFont secondaryFont() {
    return style::font(style::TextStyle::caption2);
}

} // namespace

void paintBackground(QPainter& painter, const QStyleOptionViewItem& option) {
    // The copy drops the text and icon, so the style draws only the background, and the
    // application style is used when the option carries no widget.
    QStyleOptionViewItem background = option;
    background.text.clear();
    background.icon = {};
    const QWidget* widget = option.widget;
    QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &background, &painter, widget);
}

void paintOutlinedBackground(QPainter& painter, const QStyleOptionViewItem& option) {
    QStyleOptionViewItem withoutFocus = option;
    // Focus is stripped so the style draws no focus frame of its own; the outline below replaces
    // it.
    withoutFocus.state &= ~QStyle::State_HasFocus;
    paintBackground(painter, withoutFocus);
    if (option.state & QStyle::State_HasFocus) {
        painter.save();
        painter.setPen(QPen(style::withOpacity(style::color(style::Tint::primary, option.palette), 0.45), 1));
        painter.setBrush(Qt::NoBrush);
        // The half‑pixel inset puts the 1‑wide line on pixel centres inside the cell's rect.
        painter.drawRect(QRectF(option.rect).adjusted(0.5, 0.5, -0.5, -0.5));
        painter.restore();
    }
}

QColor ink(const QStyleOptionViewItem& option, style::Tint tint) {
    if (option.state & QStyle::State_Selected) {
        return option.palette.color(QPalette::HighlightedText);
    }
    return style::color(tint, option.palette);
}

int linesHeight() {
    return QFontMetrics(textFont()).height() + lineSpacing + QFontMetrics(secondaryFont()).height();
}

void paintLines(QPainter& painter, const QStyleOptionViewItem& option, const QRect& area, const QString& text,
                const QString& secondary) {
    const QFont font = textFont();
    const QFontMetrics metrics(font);
    const QString elided = metrics.elidedText(text, Qt::ElideRight, area.width());
    painter.save();
    painter.setFont(font);
    painter.setPen(ink(option, style::Tint::primary));
    // With no secondary line, the single line is centred vertically in the area.
    if (secondary.isEmpty()) {
        painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, elided);
        painter.restore();
        return;
    }
    const QFont smaller = secondaryFont();
    const QFontMetrics smallerMetrics(smaller);
    const int top = area.top() + (area.height() - linesHeight()) / 2;
    painter.drawText(QRect(area.left(), top, area.width(), metrics.height()), Qt::AlignLeft, elided);
    painter.setFont(smaller);
    painter.setPen(ink(option, style::Tint::secondary));
    painter.drawText(
        QRect(area.left(), top + metrics.height() + lineSpacing, area.width(), smallerMetrics.height()),
        Qt::AlignLeft, smallerMetrics.elidedText(secondary, Qt::ElideRight, area.width()));
    painter.restore();
}

void paintPill(QPainter& painter, const QStyleOptionViewItem& option, const QRect& area, const QString& text,
               style::Tint tint) {
    const QFont font = style::font(style::TextStyle::caption2, QFont::DemiBold);
    const QSize size = style::Pill::sizeFor(text, font);
    const QRectF pill(area.left(), area.center().y() - size.height() / 2.0 + 0.5, size.width(),
                      size.height());
    // On a selected row the pill uses the primary tint and a palette whose WindowText is the
    // highlighted text colour, in place of the row's own tint.
    if (option.state & QStyle::State_Selected) {
        QPalette onSelection = option.palette;
        onSelection.setColor(QPalette::WindowText, option.palette.color(QPalette::HighlightedText));
        style::Pill::paint(painter, pill, text, font, style::Tint::primary, onSelection);
        return;
    }
    style::Pill::paint(painter, pill, text, font, tint, option.palette);
}

} // namespace tallyfold::RowPainter
