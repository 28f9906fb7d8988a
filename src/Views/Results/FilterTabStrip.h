#pragma once

#include "Models/ResultFilterTab.h"

#include <QScrollArea>
#include <array>
#include <cstddef>

class QToolButton;

namespace tallyfold {

class FilterChip;

// The results bar's six filter tabs in one row that never wraps. It asks for
// the width that shows every tab whole; given less, it scrolls sideways a tab
// at a time, by the wheel, its two arrows or the keyboard's focus, always far
// enough to show the chosen tab. The row always starts at a tab, and a tab cut
// by the far edge is not drawn, so no count is ever cut short.
class FilterTabStrip : public QScrollArea {
    Q_OBJECT
  public:
    explicit FilterTabStrip(QWidget* parent = nullptr);

    FilterChip* chip(ResultFilterTab tab) const { return chips_[static_cast<std::size_t>(tab)]; }
    void setCount(ResultFilterTab tab, std::size_t count);
    void setSelected(ResultFilterTab tab);
    QToolButton* backButton() const { return back_; }
    QToolButton* forwardButton() const { return forward_; }

    // Whether `chip` is drawn, and whole.
    bool showsWhole(const FilterChip& chip) const;
    // Moves the row by `tabs` tabs (negative: back); false at either end.
    bool scrollByTabs(int tabs);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  signals:
    void tabClicked(ResultFilterTab tab);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    int arrowsWidth() const;
    int rowWidth() const;
    int tabStart(std::size_t index) const;
    std::size_t firstShownTab() const;
    void fit();
    void scrollToTab(std::size_t index);
    void showTab(const FilterChip& chip);
    void showWholeTabs();

    QWidget* row_;
    std::array<FilterChip*, EnumCases<ResultFilterTab>::all.size()> chips_{};
    QToolButton* back_;
    QToolButton* forward_;
    ResultFilterTab selected_ = ResultFilterTab::allMatches;
    int wheelTurn_ = 0; // angle turned since the last whole notch
};

} // namespace tallyfold
