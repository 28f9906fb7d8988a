#pragma once

#include "Views/Kit/Colours.h"

#include <QToolButton>
#include <string>
#include <string_view>

namespace tallyfold {

// A borderless button showing one tinted symbol. Its help text is its tooltip
// and its accessible name, since it has no text of its own.
class SymbolButton : public QToolButton {
    Q_OBJECT
  public:
    SymbolButton(std::string_view symbolName, style::Tint tint, const QString& helpText,
                 QWidget* parent = nullptr);
    void setHelpText(const QString& helpText);

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void render();

    std::string symbolName_;
    style::Tint tint_;
};

} // namespace tallyfold
