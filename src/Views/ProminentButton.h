#pragma once

#include <QPushButton>
#include <string>
#include <string_view>

namespace tallyfold {

// The window's main action: a push button filled with the accent colour, its
// text and symbol in the accent's text colour; a disabled one keeps the
// palette's plain disabled look so it reads as unavailable.
class ProminentButton : public QPushButton {
    Q_OBJECT
  public:
    ProminentButton(const QString& text, std::string_view symbolName, QWidget* parent = nullptr);

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void applyColours();

    std::string symbolName_;
};

} // namespace tallyfold
