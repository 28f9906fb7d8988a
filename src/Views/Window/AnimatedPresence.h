#pragma once

#include <QObject>
#include <chrono>
#include <functional>

class QGraphicsOpacityEffect;
class QVariantAnimation;
class QWidget;

namespace tallyfold {

// Shows and hides a widget with an ease-in-out fade. `follow` receives the
// shown fraction (0 hidden, 1 shown) at each frame, for parts that also move.
// The widget is hidden once it has faded out.
class AnimatedPresence : public QObject {
    Q_OBJECT

  public:
    AnimatedPresence(QWidget& target, std::chrono::milliseconds duration,
                     std::function<void(double shown)> follow = {});

    void setShown(bool shown);
    // Where the widget is going: true from the moment it starts to appear.
    bool isShown() const { return shown_; }

  private:
    void apply(double fraction);

    QWidget& target_;
    std::function<void(double)> follow_;
    QGraphicsOpacityEffect* opacity_;
    QVariantAnimation* animation_;
    double fraction_ = 0;
    bool shown_ = false;
};

} // namespace tallyfold
