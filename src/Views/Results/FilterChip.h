#pragma once

#include "Models/ResultFilterTab.h"

#include <QAbstractButton>

namespace tallyfold {

// One filter tab of the results table: its title and a count on a capsule,
// filled with the accent colour while it is the chosen tab.
class FilterChip : public QAbstractButton {
    Q_OBJECT
  public:
    explicit FilterChip(ResultFilterTab tab, QWidget* parent = nullptr);

    ResultFilterTab tab() const { return tab_; }
    void setCount(std::size_t count);
    std::size_t count() const { return count_; }
    void setSelected(bool selected);
    bool isSelected() const { return selected_; }

    QSize sizeHint() const override;

  protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    QFont titleFont() const;
    QFont countFont() const;
    QSize countSize() const;

    ResultFilterTab tab_;
    std::size_t count_ = 0;
    bool selected_ = false;
};

} // namespace tallyfold
