#pragma once

#include <QStyledItemDelegate>

namespace tallyfold {

// A row of the manual-match sheet's lists: the description over the date and
// row number on the left, the amount on the right.
class UnmatchedListDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace tallyfold
