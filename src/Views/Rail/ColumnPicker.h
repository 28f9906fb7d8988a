#pragma once

#include <QWidget>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class QComboBox;

namespace tallyfold {

// One row of the column mapping: a label and a menu of "None" and the table's
// headers by position, so equal header texts stay separate choices. A stored
// index with no header behind it is shown with no choice made; it is never
// rewritten until the user picks.
class ColumnPicker : public QWidget {
    Q_OBJECT
  public:
    explicit ColumnPicker(const QString& label, QWidget* parent = nullptr);

    // New headers; the selection is set again afterwards.
    void setHeaders(const std::vector<std::string>& headers);
    void setSelection(std::optional<int64_t> column);
    QComboBox* menu() const { return menu_; }

  signals:
    // Only for the user's own choices.
    void picked(std::optional<int64_t> column);

  private:
    QComboBox* menu_;
};

} // namespace tallyfold
