#pragma once

#include <QWidget>
#include <array>

class QAbstractButton;
class QButtonGroup;

namespace tallyfold {

class AppState;
class RuleStepper;

// The settings window: the currency symbol of amounts on screen and four of
// the engine's rules, each bound both ways to the state.
class SettingsView : public QWidget {
    Q_OBJECT

  public:
    explicit SettingsView(AppState& state, QWidget* parent = nullptr);

    // The currency segments, in order: "$", "€", "£", "¥".
    QAbstractButton* currencySegment(int index) const;
    // The steppers, in order: date window, batch size, timeout, fuzzy window.
    RuleStepper* stepper(int index) const { return steppers_[static_cast<std::size_t>(index)]; }

  private:
    void showCurrency();
    void showRules();

    AppState& state_;
    QButtonGroup* currency_;
    std::array<RuleStepper*, 4> steppers_{};
};

} // namespace tallyfold
