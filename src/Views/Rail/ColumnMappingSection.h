#pragma once

#include "Models/SourceSide.h"

#include <QWidget>
#include <array>

class QCheckBox;
class QToolButton;

namespace tallyfold {

class AppState;
class ColumnPicker;
namespace style {
class SymbolLabel;
}

// The Column Mapping disclosure of one source card: present while the side
// holds a table, collapsed until the user opens it, and kept open or closed
// across loads. Every pick is written into the side's mapping at once; nothing
// runs on an edit.
class ColumnMappingSection : public QWidget {
    Q_OBJECT
  public:
    ColumnMappingSection(AppState& state, SourceSide side, QWidget* parent = nullptr);

    bool isExpanded() const;
    void setExpanded(bool expanded);
    bool showsAmountWarning() const;

    enum Row { date, amount, description, reference, fee, rowCount };
    ColumnPicker* picker(Row row) const { return pickers_[row]; }
    QCheckBox* invertToggle() const { return invert_; }
    QToolButton* disclosure() const { return disclosure_; }

  private:
    void showTable();
    void showMapping();
    void pick(Row row, std::optional<int64_t> column);
    void invert(bool on);

    AppState& state_;
    SourceSide side_;
    QToolButton* disclosure_;
    style::SymbolLabel* warning_;
    QWidget* content_;
    std::array<ColumnPicker*, rowCount> pickers_{};
    QCheckBox* invert_;
};

} // namespace tallyfold
