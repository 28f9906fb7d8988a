/*
 * Sets a table's look and each column's starting width, then attaches a helper, owned by the
 * table, that enforces every column's minimum and maximum. The helper reacts to divider drags,
 * which it clamps, and to viewport resizes, which make the column with maxWidth 0 take up the
 * leftover width. A flag keeps the helper's own resizes from re-entering its clamp.
 */
#include "Views/TableColumns.h"

#include <QEvent>
#include <QHeaderView>
#include <QTableView>
#include <algorithm>
#include <vector>

namespace tallyfold {
namespace {

// Keeps each column within its bounds when a divider is dragged, and gives the
// column without a maximum the room the others leave, never less than its
// minimum: the table then scrolls sideways instead of squeezing it.
class ColumnBounds : public QObject {
  public:
    ColumnBounds(QTableView& table, std::vector<TableColumn> columns)
        : QObject(&table), table_(table), columns_(std::move(columns)) {
        table.viewport()->installEventFilter(this);
        connect(table.horizontalHeader(), &QHeaderView::sectionResized, this, &ColumnBounds::keepInBounds);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            fillWidth();
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    // Clamps a dragged width. With min 60 and max 200, a drag to 250 becomes 200 and a drag to 40
    // becomes 60; with maxWidth 0 only the minimum applies. Only a bounded column triggers a
    // refill, because its change alters the room left for the flexible one.
    void keepInBounds(int index, int, int size) {
        if (adjusting_ || index < 0 || index >= static_cast<int>(columns_.size())) {
            return;
        }
        const TableColumn& column = columns_[static_cast<std::size_t>(index)];
        const int allowed =
            std::max(column.minWidth, column.maxWidth == 0 ? size : std::min(size, column.maxWidth));
        // resizeSection emits sectionResized again. The flag makes that nested call return at
        // once.
        adjusting_ = true;
        if (allowed != size) {
            table_.horizontalHeader()->resizeSection(index, allowed);
        }
        if (column.maxWidth != 0) {
            fillWidth();
        }
        adjusting_ = false;
    }

    void fillWidth() {
        QHeaderView& header = *table_.horizontalHeader();
        int others = 0;
        int flexible = -1;
        // If several columns have maxWidth 0, the last one is the one resized, and none of them
        // count towards `others`.
        for (int i = 0; i < static_cast<int>(columns_.size()); ++i) {
            if (columns_[static_cast<std::size_t>(i)].maxWidth == 0) {
                flexible = i;
            } else {
                others += header.sectionSize(i);
            }
        }
        if (flexible < 0) {
            return;
        }
        // fillWidth can be called from keepInBounds while the flag is already set. The old value
        // is restored so that call's own reset still works.
        const bool wasAdjusting = adjusting_;
        adjusting_ = true;
        // With a viewport of 800, others at 500 and a minimum of 200, the flexible column gets
        // 300. With a viewport of 600 it gets 200, not 100, and the table scrolls sideways.
        header.resizeSection(flexible, std::max(columns_[static_cast<std::size_t>(flexible)].minWidth,
                                                table_.viewport()->width() - others));
        adjusting_ = wasAdjusting;
    }

    QTableView& table_;
    std::vector<TableColumn> columns_;
    bool adjusting_ = false;
};

} // namespace

void applyTableColumns(QTableView& table, std::span<const TableColumn> columns, int rowHeight) {
    table.setSortingEnabled(false);
    table.setAlternatingRowColors(true);
    table.setShowGrid(false);
    table.setWordWrap(false);
    table.setSelectionBehavior(QAbstractItemView::SelectRows);
    table.setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    table.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    table.verticalHeader()->hide();
    // Fixed row heights let the view place a million rows without asking each for its size.
    table.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table.verticalHeader()->setDefaultSectionSize(rowHeight);

    QHeaderView* header = table.horizontalHeader();
    header->setStretchLastSection(false);
    header->setHighlightSections(false);
    header->setSectionsClickable(false);
    // The header's global minimum is set to the smallest column minimum, so it never blocks a
    // column's own lower bound. With no columns it is 0.
    int smallest = columns.empty() ? 0 : columns.front().minWidth;
    for (const TableColumn& column : columns) {
        smallest = std::min(smallest, column.minWidth);
    }
    header->setMinimumSectionSize(smallest);
    for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
        header->resizeSection(i, columns[static_cast<std::size_t>(i)].idealWidth);
        header->setSectionResizeMode(i, QHeaderView::Interactive);
    }
    // The columns are copied because the span only views the caller's storage. The helper's parent
    // is the table, which ends its life.
    new ColumnBounds(table, std::vector<TableColumn>(columns.begin(), columns.end()));
}

} // namespace tallyfold
