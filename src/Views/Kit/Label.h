#pragma once

#include "Views/Kit/Colours.h"
#include "Views/Kit/TextStyle.h"

#include <QLabel>

namespace tallyfold::style {

// A label in one text style and tint; the tint follows the application's
// palette when it changes (light to dark and back).
class Label : public QLabel {
    Q_OBJECT
  public:
    explicit Label(const QString& text = {}, TextStyle style = TextStyle::body, Tint tint = Tint::primary,
                   QWidget* parent = nullptr);
    Label(const QString& text, const QFont& font, Tint tint, QWidget* parent = nullptr);
    void setTint(Tint tint);
    Tint tint() const { return tint_; }

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void applyTint();
    Tint tint_;
};

} // namespace tallyfold::style
