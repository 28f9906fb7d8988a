#pragma once

#include "Views/Kit/Colours.h"
#include "Views/Kit/Symbol.h"

#include <QWidget>

namespace tallyfold::style {

// A symbol drawn in one tint at one size, like text, centred in the space it
// is given. The tint is looked up in the palette at every paint, so it
// follows a change from light to dark. Hidden when the symbol has no icon.
class SymbolLabel : public QWidget {
    Q_OBJECT
  public:
    SymbolLabel(Symbol symbol, int size, Tint tint, QWidget* parent = nullptr);
    void setSymbol(Symbol symbol);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Symbol symbol_;
    int size_;
    Tint tint_;
};

} // namespace tallyfold::style
