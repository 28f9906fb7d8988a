#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace tallyfold {
namespace style {
class SymbolLabel;
}

// The results table's search field: a magnifying glass, a borderless field
// 170 wide and, while it holds any text, a clear button, on a rounded field.
class SearchBox : public QWidget {
    Q_OBJECT
  public:
    explicit SearchBox(QWidget* parent = nullptr);

    QString text() const;
    // Shows `text` unless the field already holds it (so typing keeps its cursor).
    void setText(const QString& text);
    QLineEdit* field() const { return field_; }
    QToolButton* clearButton() const { return clear_; }

  signals:
    void textEdited(const QString& text);
    void clearRequested();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void showClearButton();

    style::SymbolLabel* glass_;
    QLineEdit* field_;
    QToolButton* clear_;
};

} // namespace tallyfold
