#pragma once

#include "Views/Kit/Colours.h"
#include "Views/Kit/Symbol.h"

#include <QToolButton>

namespace tallyfold {

// A borderless button showing one tinted symbol. Its help text is its tooltip
// and its accessible name, since it has no text of its own.
class SymbolButton : public QToolButton {
    Q_OBJECT
  public:
    SymbolButton(Symbol symbol, style::Tint tint, const QString& helpText, QWidget* parent = nullptr);
    void setHelpText(const QString& helpText);
};

} // namespace tallyfold
