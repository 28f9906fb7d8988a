#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>

class QLabel;
class QToolButton;

namespace tallyfold {

// A value text with a pair of step buttons, for one integer rule. Unlike a
// spin box it never rewrites the value it is given: a value from a template
// that lies outside the range is shown as it is, and only a step moves it
// (into the range). The Up and Down keys step too.
class RuleStepper : public QWidget {
    Q_OBJECT

  public:
    struct Range {
        int64_t minimum;
        int64_t maximum;
        int64_t step;
    };
    using TextOf = std::function<QString(int64_t value)>;

    RuleStepper(TextOf textOf, Range range, QWidget* parent = nullptr);

    // Shows `value` unchanged and emits nothing.
    void setValue(int64_t value);
    int64_t value() const { return value_; }
    QString text() const;
    // Writes the text again, for a text that depends on more than the value
    // (an amount in the current currency symbol).
    void refreshText();
    void setTextFont(const QFont& font);

    void stepUp();
    void stepDown();

    // Where one step in `direction` (+1 or -1) takes `value`: into the range,
    // and nowhere when it would leave the range.
    static int64_t steppedValue(int64_t value, int direction, Range range);

  signals:
    // The user stepped to a new value.
    void stepped(int64_t value);

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void step(int direction);

    TextOf textOf_;
    Range range_;
    int64_t value_ = 0;
    QLabel* text_;
    QToolButton* down_;
    QToolButton* up_;
};

} // namespace tallyfold
