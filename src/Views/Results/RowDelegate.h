#pragma once

#include "Views/Results/RowColumn.h"

#include <QStyledItemDelegate>
#include <span>
#include <vector>

namespace tallyfold {

// Draws each cell of a RowTableModel as its column's look says: plain text
// the style's own way, the composite looks with RowPainter.
class RowDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    template <class Row>
    explicit RowDelegate(std::span<const RowColumn<Row>> columns, QObject* parent = nullptr)
        : QStyledItemDelegate(parent) {
        for (const RowColumn<Row>& column : columns) {
            looks_.push_back(column.look);
        }
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  private:
    CellLook look(const QModelIndex& index) const;

    std::vector<CellLook> looks_;
};

} // namespace tallyfold
