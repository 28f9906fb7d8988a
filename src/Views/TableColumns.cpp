#include "Views/TableColumns.h"

#include <QHeaderView>
#include <QTableView>
#include <algorithm>
#include <vector>

namespace tallyfold {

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
    int smallest = columns.empty() ? 0 : columns.front().minWidth;
    for (const TableColumn& column : columns) {
        smallest = std::min(smallest, column.minWidth);
    }
    header->setMinimumSectionSize(smallest);
    for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
        const TableColumn& column = columns[static_cast<std::size_t>(i)];
        header->resizeSection(i, column.idealWidth);
        header->setSectionResizeMode(i,
                                     column.maxWidth == 0 ? QHeaderView::Stretch : QHeaderView::Interactive);
    }
    const std::vector<TableColumn> bounds(columns.begin(), columns.end());
    QObject::connect(header, &QHeaderView::sectionResized, header,
                     [header, bounds](int index, int, int size) {
                         if (index < 0 || index >= static_cast<int>(bounds.size())) {
                             return;
                         }
                         const TableColumn& column = bounds[static_cast<std::size_t>(index)];
                         const int allowed =
                             std::clamp(size, column.minWidth, column.maxWidth == 0 ? size : column.maxWidth);
                         if (allowed != size && column.maxWidth != 0) {
                             header->resizeSection(index, allowed);
                         }
                     });
}

} // namespace tallyfold
