#include "Views/Window/CommandKeys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace tallyfold {

CommandKeys::CommandKeys(QWidget& window, QList<QAction*> commands)
    : QObject(&window), window_(window), commands_(std::move(commands)) {
    // The focus widget sees the keys first; only the application sees them before it.
    qApp->installEventFilter(this);
}

bool CommandKeys::eventFilter(QObject* watched, QEvent* event) {
    const bool key = event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress;
    if (!key || !watched->isWidgetType() || static_cast<QWidget*>(watched)->window() != &window_ ||
        !isCommandKey(static_cast<const QKeyEvent&>(*event))) {
        return false;
    }
    if (event->type() == QEvent::ShortcutOverride) {
        // Not claimed by the widget: the shortcut goes to its command.
        event->ignore();
    }
    // A key press gets here only when its command is disabled.
    return true;
}

bool CommandKeys::isCommandKey(const QKeyEvent& key) const {
    const QKeySequence pressed(key.keyCombination());
    for (const QAction* command : commands_) {
        if (!command->shortcut().isEmpty() && command->shortcut() == pressed) {
            return true;
        }
    }
    return false;
}

} // namespace tallyfold
