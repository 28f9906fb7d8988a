#pragma once

#include <QComboBox>

namespace tallyfold {

// A pop-up menu of choices that only a click or a key changes. A wheel
// turned over it goes on to what scrolls around it: a mapping or a preset
// must never change because the pointer crossed it while scrolling.
class MenuPicker : public QComboBox {
    Q_OBJECT
  public:
    using QComboBox::QComboBox;

  protected:
    void wheelEvent(QWheelEvent* event) override;
};

} // namespace tallyfold
