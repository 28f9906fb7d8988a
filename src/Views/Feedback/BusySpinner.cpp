/*
 * Animates a button's icon as a spinner. start() saves the current icon and drives showFrame()
 * from an 80 ms timer. Each tick paints the next of eight frames in the button's text colour.
 * stop() puts the saved icon back. A start() while spinning, or a stop() while idle, does nothing.
 */
#include "Views/Feedback/BusySpinner.h"

#include <QAbstractButton>
#include <QPainter>
#include <QPixmap>
#include <cmath>
#include <numbers>

namespace tallyfold::style {
namespace {

constexpr int kSpokes = 8;

// One frame: eight spokes round the centre, the leading one darkest.
QPixmap spinnerFrame(int frame, QSize size, qreal ratio, const QColor& ink) {
    // The pixmap is sized in device pixels and tagged with the ratio, so the spokes stay sharp on
    // high-density screens while painting still uses logical coordinates.
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(size.width() / 2.0, size.height() / 2.0);
    const qreal outer = std::min(size.width(), size.height()) / 2.0;
    for (int spoke = 0; spoke < kSpokes; ++spoke) {
        const qreal angle = 2 * std::numbers::pi * spoke / kSpokes;
        // The age counts how many frames ago this spoke led; adding kSpokes keeps the operand
        // non-negative, so at frame 2 spoke 3 gets (2-3+8)%8 = 7.
        const int age = (frame - spoke + kSpokes) % kSpokes;
        QColor colour = ink;
        // Opacity falls linearly with age, from 1.0 for the leading spoke (age 0) to 1-0.8*7/7 =
        // 0.2 for the oldest (age 7).
        colour.setAlphaF(static_cast<float>(1.0 - 0.8 * age / (kSpokes - 1)));
        painter.setPen(QPen(colour, outer / 4, Qt::SolidLine, Qt::RoundCap));
        const QPointF direction(std::sin(angle), -std::cos(angle));
        painter.drawLine(centre + direction * outer * 0.45, centre + direction * outer * 0.85);
    }
    return pixmap;
}

} // namespace

BusySpinner::BusySpinner(QAbstractButton& button) : QObject(&button), button_(button) {
    timer_.setInterval(80);
    connect(&timer_, &QTimer::timeout, this, &BusySpinner::showFrame);
}

void BusySpinner::start() {
    if (timer_.isActive()) {
        return;
    }
    // The resting icon is taken only on a real start, so it can never be one of the spinner
    // frames.
    restingIcon_ = button_.icon();
    frame_ = 0;
    showFrame();
    timer_.start();
}

void BusySpinner::stop() {
    if (!timer_.isActive()) {
        return;
    }
    timer_.stop();
    button_.setIcon(restingIcon_);
}

void BusySpinner::showFrame() {
    // Drawn in the button's own text colour for its state and used as is:
    // Qt's greying of disabled icons would leave the spokes barely visible.
    const QPalette::ColorGroup group = button_.isEnabled() ? QPalette::Active : QPalette::Disabled;
    const QPixmap pixmap = spinnerFrame(frame_, button_.iconSize(), button_.devicePixelRatioF(),
                                        button_.palette().color(group, QPalette::ButtonText));
    QIcon icon;
    icon.addPixmap(pixmap, QIcon::Normal);
    icon.addPixmap(pixmap, QIcon::Disabled);
    button_.setIcon(icon);
    // The frame index wraps through 0..7, one step per tick.
    frame_ = (frame_ + 1) % kSpokes;
}

} // namespace tallyfold::style
