/*
 * Fades a widget in and out through an opacity effect, driven by an animation that runs from the
 * current fraction to 0 or 1. Each frame passes through apply, which records the fraction, sets
 * the opacity and calls the follow callback. The widget is shown before a fade-in and hidden only
 * when a fade-out finishes.
 */
#include "Views/Window/AnimatedPresence.h"

#include <QGraphicsOpacityEffect>
#include <QVariantAnimation>
#include <QWidget>

namespace tallyfold {

AnimatedPresence::AnimatedPresence(QWidget& target, std::chrono::milliseconds duration,
                                   std::function<void(double shown)> follow)
    : QObject(&target), target_(target), follow_(std::move(follow)),
      opacity_(new QGraphicsOpacityEffect(&target)), animation_(new QVariantAnimation(this)) {
    target_.setGraphicsEffect(opacity_);
    target_.hide();
    animation_->setDuration(static_cast<int>(duration.count()));
    animation_->setEasingCurve(QEasingCurve::InOutQuad);
    connect(animation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { apply(value.toDouble()); });
    connect(animation_, &QVariantAnimation::finished, this, [this] {
        // Pins the exact end value, so the recorded fraction is exactly 0 or 1 once a fade has
        // finished.
        apply(shown_ ? 1.0 : 0.0);
        if (!shown_) {
            target_.hide();
        }
    });
    apply(0);
}

void AnimatedPresence::setShown(bool shown) {
    if (shown == shown_) {
        return;
    }
    shown_ = shown;
    animation_->stop();
    if (shown) {
        target_.show();
    }
    // Starting from the recorded fraction lets a reversal continue from where the fade is. For
    // example, a fade-in stopped at 0.4 fades out from 0.4 rather than from 1.
    animation_->setStartValue(fraction_);
    animation_->setEndValue(shown ? 1.0 : 0.0);
    animation_->start();
}

void AnimatedPresence::apply(double fraction) {
    fraction_ = fraction;
    // A fully opaque widget paints directly instead of through the effect's
    // offscreen copy.
    opacity_->setEnabled(fraction < 1.0);
    opacity_->setOpacity(fraction);
    if (follow_) {
        follow_(fraction);
    }
}

} // namespace tallyfold
