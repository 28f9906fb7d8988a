/*
 * Keeps a window-modal dialog open exactly while a flag on AppState is true. Each time the changed
 * signal fires, follow runs again: it opens a dialog from make_ or rejects the open one. When the
 * user closes the dialog, finished clears the pointer and sets the flag back to false.
 */
#include "Views/SheetBinding.h"

#include "App/AppState.h"

#include <QDialog>

namespace tallyfold {

SheetBinding::SheetBinding(AppState& state, Flag flag, SetFlag setFlag, Changed changed, Make make,
                           QWidget& window)
    : QObject(&window), state_(state), flag_(flag), setFlag_(setFlag), make_(std::move(make)),
      window_(window) {
    connect(&state_, changed, this, &SheetBinding::follow);
    follow();
}

void SheetBinding::follow() {
    const bool wanted = (state_.*flag_)();
    if (wanted && !dialog_ && make_) {
        QDialog* dialog = make_(window_);
        if (!dialog) {
            return;
        }
        dialog_ = dialog;
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setWindowModality(Qt::WindowModal);
        connect(dialog, &QDialog::finished, this, [this] {
            dialog_.clear();
            (state_.*setFlag_)(false);
        });
        dialog->open();
    } else if (!wanted && dialog_) {
        // The pointer is cleared before reject, so that when finished sets the flag false and
        // follow runs again, it finds no dialog to close.
        QDialog* closing = dialog_;
        dialog_.clear();
        closing->reject();
    }
}

} // namespace tallyfold
