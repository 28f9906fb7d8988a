#pragma once

#include <QPushButton>

namespace tallyfold::style {

// A borderless push button in the palette's link colour, for a secondary
// action that reads like a link; the colour follows palette changes.
class LinkButton : public QPushButton {
    Q_OBJECT
  public:
    explicit LinkButton(const QString& text = {}, QWidget* parent = nullptr);

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void applyLinkColour();
};

} // namespace tallyfold::style
