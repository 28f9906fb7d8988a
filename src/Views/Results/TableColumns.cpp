#include "Views/Results/TableColumns.h"

#include <QEvent>
#include <QHeaderView>
#include <QTableView>
#include <algorithm>
#include <vector>

namespace tallyfold {
namespace {

// Keeps each column within its bounds when a divider is dragged, and fits the
// columns to the table's width: the column without a maximum takes the room
// the others leave; when even its minimum does not fit, the others give up
// width toward their minimums, each in proportion to what it can spare. Only
// below the sum of the minimums does the table scroll sideways.
class ColumnBounds : public QObject {
  public:
    ColumnBounds(QTableView& table, std::vector<ColumnWidths> columns)
        : QObject(&table), table_(table), columns_(std::move(columns)) {
        for (const ColumnWidths& column : columns_) {
            preferred_.push_back(column.idealWidth);
        }
        table.viewport()->installEventFilter(this);
        connect(table.horizontalHeader(), &QHeaderView::sectionResized, this, &ColumnBounds::keepInBounds);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            fit();
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    const ColumnWidths& column(int index) const { return columns_[static_cast<std::size_t>(index)]; }
    int count() const { return static_cast<int>(columns_.size()); }

    // A width the user dragged a divider to becomes the column's preferred width.
    void keepInBounds(int index, int, int size) {
        if (adjusting_ || index < 0 || index >= count()) {
            return;
        }
        const ColumnWidths& dragged = column(index);
        const int allowed =
            std::max(dragged.minWidth, dragged.maxWidth == 0 ? size : std::min(size, dragged.maxWidth));
        adjusting_ = true;
        if (allowed != size) {
            table_.horizontalHeader()->resizeSection(index, allowed);
        }
        adjusting_ = false;
        if (dragged.maxWidth != 0) {
            preferred_[static_cast<std::size_t>(index)] = allowed;
            fit(index);
        }
    }

    // The widths for the viewport's width; `keep` is a column the user is
    // dragging, which stays as it is.
    void fit(int keep = -1) {
        std::vector<int> widths = preferred_;
        int flexible = -1;
        int fixedTotal = 0;
        for (int i = 0; i < count(); ++i) {
            if (column(i).maxWidth == 0) {
                flexible = i;
            } else {
                fixedTotal += widths[static_cast<std::size_t>(i)];
            }
        }
        const int available = table_.viewport()->width();
        if (flexible >= 0) {
            widths[static_cast<std::size_t>(flexible)] =
                std::max(column(flexible).minWidth, available - fixedTotal);
        }
        shrinkToward(widths, available, keep);
        const bool wasAdjusting = adjusting_;
        adjusting_ = true;
        for (int i = 0; i < count(); ++i) {
            if (i != keep) {
                table_.horizontalHeader()->resizeSection(i, widths[static_cast<std::size_t>(i)]);
            }
        }
        adjusting_ = wasAdjusting;
    }

    // Takes the excess over `available` from the columns other than `keep`,
    // in proportion to their width above their minimums.
    void shrinkToward(std::vector<int>& widths, int available, int keep) const {
        int total = 0;
        int spare = 0;
        for (int i = 0; i < count(); ++i) {
            const int width = widths[static_cast<std::size_t>(i)];
            total += width;
            if (i != keep) {
                spare += width - column(i).minWidth;
            }
        }
        const int excess = std::min(total - available, spare);
        if (excess <= 0) {
            return;
        }
        int taken = 0;
        for (int i = 0; i < count() && taken < excess; ++i) {
            if (i == keep) {
                continue;
            }
            int& width = widths[static_cast<std::size_t>(i)];
            const int canGive = width - column(i).minWidth;
            // Rounded up, so the last columns are not left to make up the remainder.
            const int share =
                static_cast<int>((static_cast<long long>(excess) * canGive + spare - 1) / spare);
            const int give = std::min({canGive, share, excess - taken});
            width -= give;
            taken += give;
        }
    }

    QTableView& table_;
    std::vector<ColumnWidths> columns_;
    std::vector<int> preferred_;
    bool adjusting_ = false;
};

} // namespace

void applyTableColumns(QTableView& table, std::vector<ColumnWidths> columns, int rowHeight) {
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
    int smallest = columns.empty() ? 0 : columns.front().minWidth;
    for (const ColumnWidths& column : columns) {
        smallest = std::min(smallest, column.minWidth);
    }
    header->setMinimumSectionSize(smallest);
    for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
        header->resizeSection(i, columns[static_cast<std::size_t>(i)].idealWidth);
        header->setSectionResizeMode(i, QHeaderView::Interactive);
    }
    new ColumnBounds(table, std::move(columns));
}

} // namespace tallyfold
