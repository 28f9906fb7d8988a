/*
 * A QLayout that sets items in equal-width columns, as many as fit at the minimum column width,
 * filled row by row. arrange() both measures and, when asked, places items. heightForWidth and
 * setGeometry therefore share one computation and always agree.
 */
#include "Views/Inspector/AdaptiveGridLayout.h"

#include <QWidget>
#include <algorithm>

namespace tallyfold {

AdaptiveGridLayout::AdaptiveGridLayout(int minColumnWidth, int columnSpacing, int rowSpacing, QWidget* parent)
    : QLayout(parent), minColumnWidth_(minColumnWidth), columnSpacing_(columnSpacing),
      rowSpacing_(rowSpacing) {
    // Margins start at zero; callers may set their own.
    setContentsMargins(0, 0, 0, 0);
}

// The layout owns its items and deletes them here.
AdaptiveGridLayout::~AdaptiveGridLayout() {
    while (QLayoutItem* item = takeAt(0)) {
        delete item;
    }
}

void AdaptiveGridLayout::addItem(QLayoutItem* item) {
    items_.append(item);
}

QLayoutItem* AdaptiveGridLayout::itemAt(int index) const {
    return index >= 0 && index < items_.size() ? items_[index] : nullptr;
}

QLayoutItem* AdaptiveGridLayout::takeAt(int index) {
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

int AdaptiveGridLayout::columnsFor(int width) const {
    // Each column needs its width plus one spacing, except the last, hence the added spacing. With
    // width 300, minimum 95 and spacing 6, (306)/(101) gives 3 columns. Narrower widths still give
    // one column.
    return std::max(1, (width + columnSpacing_) / (minColumnWidth_ + columnSpacing_));
}

int AdaptiveGridLayout::heightForWidth(int width) const {
    const QMargins margins = contentsMargins();
    return arrange(QRect(0, 0, width - margins.left() - margins.right(), 0), false) + margins.top() +
           margins.bottom();
}

QSize AdaptiveGridLayout::sizeHint() const {
    return minimumSize();
}

QSize AdaptiveGridLayout::minimumSize() const {
    const QMargins margins = contentsMargins();
    // The narrowest useful size is a single column, with its height measured at that width.
    return {minColumnWidth_ + margins.left() + margins.right(), heightForWidth(minColumnWidth_)};
}

void AdaptiveGridLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect.marginsRemoved(contentsMargins()), true);
}

int AdaptiveGridLayout::arrange(const QRect& rect, bool apply) const {
    const int columns = columnsFor(rect.width());
    // The space left after the gaps is shared out evenly: 300 minus 2×6 is 288, and 288/3 gives 96
    // per column. Any remainder stays unused at the right.
    const int columnWidth = std::max(1, (rect.width() - columnSpacing_ * (columns - 1)) / columns);
    int top = rect.top();
    for (int first = 0; first < items_.size(); first += columns) {
        // The last row may hold fewer items than there are columns.
        const int last = std::min<int>(static_cast<int>(items_.size()), first + columns);
        int rowHeight = 0;
        for (int i = first; i < last; ++i) {
            const QLayoutItem* item = items_[i];
            // A row is as tall as its tallest item at the column width, so word-wrapped items get
            // the height their wrapping needs.
            rowHeight = std::max(rowHeight, item->hasHeightForWidth() ? item->heightForWidth(columnWidth)
                                                                      : item->sizeHint().height());
        }
        if (apply) {
            for (int i = first; i < last; ++i) {
                const int left = rect.left() + (i - first) * (columnWidth + columnSpacing_);
                items_[i]->setGeometry(QRect(left, top, columnWidth, rowHeight));
            }
        }
        top += rowHeight + rowSpacing_;
    }
    // The spacing added after the last row is removed; no items means zero height.
    return items_.isEmpty() ? 0 : top - rowSpacing_ - rect.top();
}

} // namespace tallyfold
