/*
 * Draws one filter tab of the results bar as a hand-painted button: a title, then a capsule
 * holding the count. setCount and setSelected store the value, ask the layout for a new size and
 * repaint. sizeHint and paintEvent share the same fonts, margins and countSize, so the painted
 * parts fit the size the chip reports. While selected, the chip gets an accent fill, a bolder
 * title and accent ink.
 */
#include "Views/Results/FilterChip.h"

#include "Views/Kit/AccentColours.h"
#include "Views/Kit/Colours.h"
#include "Views/Kit/MatchPresentation.h"
#include "Views/Kit/Painting.h"
#include "Views/Kit/TextStyle.h"

#include <QEvent>
#include <QPainter>

namespace tallyfold {
namespace {

// Pixel gaps: the margins around the content, and the space between the title and the count
// capsule.
constexpr int horizontalMargin = 9;
constexpr int verticalMargin = 5;
constexpr int titleToCount = 5;
// The count's capsule on a chosen tab: the ink, faint, over the accent.
constexpr double selectedCountOpacity = 0.22;

} // namespace

FilterChip::FilterChip(ResultFilterTab tab, QWidget* parent) : QAbstractButton(parent), tab_(tab) {
    setText(presentation::text(tabInfo(tab).title));
    setAccessibleName(text());
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Sets the first tooltip through setCount, with a count of 0.
    setCount(0);
}

void FilterChip::setCount(std::size_t count) {
    count_ = count;
    // With a title T and a count of 3, the tooltip reads Filter view to T (3); a new digit count
    // changes the width, hence the relayout.
    setToolTip(tr("Filter view to %1 (%2)").arg(text()).arg(count));
    updateGeometry();
    update();
}

void FilterChip::setSelected(bool selected) {
    // Skips the relayout when nothing changes; a real change alters the title's weight and so the
    // chip's width.
    if (selected_ == selected) {
        return;
    }
    selected_ = selected;
    updateGeometry();
    update();
}

QFont FilterChip::titleFont() const {
    return style::font(style::TextStyle::caption, selected_ ? QFont::DemiBold : QFont::Medium);
}

QFont FilterChip::countFont() const {
    return style::font(style::TextStyle::caption2, QFont::DemiBold);
}

QSize FilterChip::countSize() const {
    const QFontMetrics metrics(countFont());
    // The capsule is the digits' width plus 10 and the font height plus 2; for example, 12 at 7 px
    // per digit gives 14 + 10 = 24 px wide.
    return {metrics.horizontalAdvance(QString::number(count_)) + 10, metrics.height() + 2};
}

QSize FilterChip::sizeHint() const {
    const QFontMetrics title(titleFont());
    const QSize count = countSize();
    // Width is 9 + title + 5 + capsule + 9; height is 5 + the taller of title and capsule + 5.
    return {horizontalMargin * 2 + title.horizontalAdvance(text()) + titleToCount + count.width(),
            verticalMargin * 2 + std::max(title.height(), count.height())};
}

// The fonts derive from the application's: a new one changes the size.
void FilterChip::changeEvent(QEvent* event) {
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::ApplicationFontChange) {
        updateGeometry();
    }
}

void FilterChip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPalette& pal = palette();
    if (selected_) {
        style::paintRoundedRect(painter, rect(), 6, style::accentFill(pal, selectedCountOpacity),
                                Qt::transparent);
    } else if (underMouse() || hasFocus()) {
        style::paintRoundedRect(painter, rect(), 6,
                                style::withOpacity(style::color(style::Tint::primary, pal), 0.06),
                                Qt::transparent);
    }
    const QColor ink = selected_ ? style::accentInk(pal) : style::color(style::Tint::primary, pal);
    const QFont title = titleFont();
    const int titleWidth = QFontMetrics(title).horizontalAdvance(text());
    painter.setFont(title);
    painter.setPen(ink);
    // The title box starts at the left margin and spans the full height, so the text is centred
    // vertically.
    painter.drawText(QRect(horizontalMargin, 0, titleWidth, height()), Qt::AlignLeft | Qt::AlignVCenter,
                     text());

    const QSize size = countSize();
    // The capsule starts 5 px after the title and is centred vertically; QRectF keeps the
    // half-pixel offset when the heights differ by an odd amount.
    const QRectF capsule(horizontalMargin + titleWidth + titleToCount, (height() - size.height()) / 2.0,
                         size.width(), size.height());
    // The count's fill is the ink at 22% on a selected chip and 8% otherwise, so it stays visible
    // over the accent fill.
    const QColor fill = style::withOpacity(ink, selected_ ? selectedCountOpacity : 0.08);
    style::paintCapsule(painter, capsule, fill, Qt::transparent);
    painter.setFont(countFont());
    painter.drawText(capsule, Qt::AlignCenter, QString::number(count_));
}

} // namespace tallyfold
