#pragma once

#include <QWidget>

namespace tallyfold {

class AnimatedPresence;
class AppState;
namespace style {
class Label;
}

// The transient success message: a capsule near the bottom of the detail
// area that slides in from the bottom edge and fades. It takes no input and
// has no close button; the state clears the message.
class ToastView : public QWidget {
    Q_OBJECT

  public:
    explicit ToastView(AppState& state, QWidget* parent = nullptr);
    QString text() const;
    bool isShowing() const;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void showMessage();
    void place();

    AppState& state_;
    QWidget* capsule_;
    style::Label* label_;
    AnimatedPresence* presence_;
    double shownFraction_ = 0;
};

} // namespace tallyfold
