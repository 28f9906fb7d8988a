/*
 * Keeps one window-modal dialog in step with a boolean on the state. follow opens a fresh dialog
 * or rejects the open one whenever the state's change signal fires. dialogClosed writes false back
 * and returns the keys.
 */
#include "Views/Window/SheetBinding.h"

#include "App/AppState.h"
#include "Views/Window/FocusKeeper.h"

#include <QDialog>
#include <functional>

namespace tallyfold {

SheetBinding::SheetBinding(AppState& state, Flag flag, SetFlag setFlag, Changed changed, Make make,
                           QWidget& window, FocusKeeper& focus)
    : QObject(&window), state_(state), flag_(flag), setFlag_(setFlag), make_(std::move(make)),
      window_(window), focus_(focus) {
    connect(&state_, changed, this, &SheetBinding::follow);
    // Run once here, so a flag that is already true opens its dialog at once.
    follow();
}

void SheetBinding::follow() {
    const bool wanted = std::invoke(flag_, state_);
    if (wanted && !dialog_ && make_) {
        QDialog* dialog = make_(window_);
        // A null from make leaves the flag true with nothing shown, and the next change signal
        // tries again.
        if (!dialog) {
            return;
        }
        dialog_ = dialog;
        focus_.keep();
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setWindowModality(Qt::WindowModal);
        connect(dialog, &QDialog::finished, this, &SheetBinding::dialogClosed);
        dialog->open();
    } else if (!wanted && dialog_) {
        QDialog* closing = dialog_;
        dialog_.clear();
        // Rejecting emits finished, so dialogClosed still runs: it sets the already false flag
        // again and gives the focus back.
        closing->reject();
    }
}

void SheetBinding::dialogClosed() {
    dialog_.clear();
    std::invoke(setFlag_, state_, false);
    focus_.giveBack();
}

} // namespace tallyfold
