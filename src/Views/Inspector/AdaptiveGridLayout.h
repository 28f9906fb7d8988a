#pragma once

#include <QLayout>
#include <QList>

namespace tallyfold {

// Lays its items out in as many equal columns as fit at a minimum column
// width, filling rows left to right; each item takes its column's full width
// and the height it needs there. Used for the inspector's reason chips.
class AdaptiveGridLayout : public QLayout {
  public:
    AdaptiveGridLayout(int minColumnWidth, int columnSpacing, int rowSpacing, QWidget* parent = nullptr);
    ~AdaptiveGridLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return static_cast<int>(items_.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

  private:
    int columnsFor(int width) const;
    // Places the items inside `rect` (when `apply`) and returns the height used.
    int arrange(const QRect& rect, bool apply) const;

    QList<QLayoutItem*> items_;
    int minColumnWidth_;
    int columnSpacing_;
    int rowSpacing_;
};

} // namespace tallyfold
