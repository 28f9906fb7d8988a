#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

namespace tallyfold {

// Keeps the keyboard where the user left it in one window. A sheet or a
// panel takes the keys while it is open and gives them back when it closes:
// to the same widget while it is still shown, else to the window's home (the
// results table). A focused widget that vanishes (a button hidden with its
// tab, the empty state replaced by a result) also hands the keys home
// rather than to whatever follows it in the tab order.
class FocusKeeper : public QObject {
    Q_OBJECT
  public:
    // `home` names the widget for the keys when theirs is gone; none leaves it to Qt.
    FocusKeeper(QWidget& window, std::function<QWidget*()> home);

    // Remembers the focus before a sheet or a panel opens.
    void keep();
    // Gives it back once the sheet or panel has closed.
    void giveBack();

  private:
    void follow(QWidget* old, QWidget* now);
    void focusHome();
    static bool canTakeFocus(const QWidget* widget);

    QWidget& window_;
    std::function<QWidget*()> home_;
    QPointer<QWidget> kept_;
};

} // namespace tallyfold
