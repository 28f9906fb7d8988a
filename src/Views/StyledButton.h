#pragma once

#include <QPushButton>

namespace tallyfold::style {

// A push button in one of the looks beyond the platform's ordinary one; its colours follow the
// palette when it changes.
class StyledButton : public QPushButton {
    Q_OBJECT
  public:
    enum class Look {
        prominent, // filled with the accent colour: the one action a sheet is for
        link,      // borderless, in the link colour
    };

    StyledButton(const QString& text, Look look, QWidget* parent = nullptr);

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void applyLook();
    Look look_;
};

} // namespace tallyfold::style
