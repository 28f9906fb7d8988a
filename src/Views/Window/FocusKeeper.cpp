#include "Views/Window/FocusKeeper.h"

#include <QApplication>
#include <QWidget>

namespace tallyfold {

FocusKeeper::FocusKeeper(QWidget& window, std::function<QWidget*()> home)
    : QObject(&window), window_(window), home_(std::move(home)) {
    connect(qApp, &QApplication::focusChanged, this, &FocusKeeper::follow);
}

void FocusKeeper::keep() {
    kept_ = window_.focusWidget();
}

// Focusing a widget of an inactive window makes it the one that gets the keys
// when the window manager activates the window again.
void FocusKeeper::giveBack() {
    QWidget* kept = kept_;
    kept_.clear();
    if (canTakeFocus(kept)) {
        kept->setFocus(Qt::OtherFocusReason);
    } else {
        focusHome();
    }
}

// Qt moves the focus off a widget being hidden before anyone else hears of it.
void FocusKeeper::follow(QWidget* old, QWidget* now) {
    if (old != nullptr && now != nullptr && old->window() == &window_ && now->window() == &window_ &&
        !old->isVisible()) {
        focusHome();
    }
}

void FocusKeeper::focusHome() {
    if (QWidget* home = home_(); canTakeFocus(home) && !home->hasFocus()) {
        home->setFocus(Qt::OtherFocusReason);
    }
}

bool FocusKeeper::canTakeFocus(const QWidget* widget) {
    return widget != nullptr && widget->isVisible() && widget->isEnabled() &&
           widget->focusPolicy() != Qt::NoFocus;
}

} // namespace tallyfold
