#pragma once

#include "Views/Style.h"

#include <QLabel>
#include <string>
#include <string_view>

namespace tallyfold::style {

// A theme icon drawn in one tint at the height of a text style's line, the
// way symbols sit beside text; it follows palette changes. A symbol without
// a theme icon leaves the label empty.
class SymbolLabel : public QLabel {
    Q_OBJECT
  public:
    SymbolLabel(std::string_view symbol, TextStyle size, Tint tint, QWidget* parent = nullptr);

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void render();
    std::string symbol_;
    TextStyle size_;
    Tint tint_;
};

} // namespace tallyfold::style
