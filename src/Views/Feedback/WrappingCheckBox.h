#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;

namespace tallyfold::style {

// A checkbox whose title wraps onto further lines instead of widening the
// window; clicking the title toggles the box, as it does on a plain checkbox.
class WrappingCheckBox : public QWidget {
    Q_OBJECT
  public:
    WrappingCheckBox(const QString& text, const QFont& font, QWidget* parent = nullptr);
    QCheckBox& box() const { return *box_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QCheckBox* box_;
    QLabel* title_;
};

} // namespace tallyfold::style
