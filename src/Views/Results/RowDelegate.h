#pragma once

#include <QStyledItemDelegate>

namespace tallyfold {

// Draws the match table's composite cells: the kind's tinted symbol with the
// ratio badge, the description over its reasons, and the status pill. Other
// cells are drawn as their model roles say.
class MatchTableDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

  private:
    void paintKind(QPainter& painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    void paintDescription(QPainter& painter, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const;
    void paintStatus(QPainter& painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
};

} // namespace tallyfold
