#pragma once

#include <QWidget>

class QProgressBar;

namespace tallyfold {

class AnimatedPresence;
class AppState;
namespace style {
class Label;
}

// While background work runs: a dimmed layer over the detail area with a card
// showing the progress, its message and a Cancel button.
class WorkingOverlay : public QWidget {
    Q_OBJECT

  public:
    explicit WorkingOverlay(AppState& state, QWidget* parent = nullptr);
    bool isShowing() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void showProgress();

    AppState& state_;
    QWidget* card_;
    QProgressBar* bar_;
    style::Label* message_;
    AnimatedPresence* presence_;
};

} // namespace tallyfold
