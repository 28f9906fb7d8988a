#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QDialog;
class QWidget;

namespace tallyfold {

class AppState;
class FocusKeeper;

// Presents a window-modal dialog while one of the state's sheet flags is true,
// both ways: setting the flag opens a dialog built afresh, and closing the
// dialog by any means (its buttons, Escape, the window manager) sets the flag
// back to false. The keys go back where they were when it closes.
class SheetBinding : public QObject {
    Q_OBJECT

  public:
    using Flag = bool (AppState::*)() const;
    using SetFlag = void (AppState::*)(bool);
    using Changed = void (AppState::*)();
    // Builds the dialog over `window`; none while the sheet has no view yet.
    using Make = std::function<QDialog*(QWidget& window)>;

    SheetBinding(AppState& state, Flag flag, SetFlag setFlag, Changed changed, Make make, QWidget& window,
                 FocusKeeper& focus);

    // The dialog on screen, if any.
    QDialog* dialog() const { return dialog_; }

  private:
    void follow();
    void dialogClosed();

    AppState& state_;
    Flag flag_;
    SetFlag setFlag_;
    Make make_;
    QWidget& window_;
    FocusKeeper& focus_;
    QPointer<QDialog> dialog_;
};

} // namespace tallyfold
