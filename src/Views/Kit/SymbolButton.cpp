#include "Views/Kit/SymbolButton.h"

#include <QApplication>
#include <QEvent>

namespace tallyfold {

SymbolButton::SymbolButton(std::string_view symbolName, style::Tint tint, const QString& helpText,
                           QWidget* parent)
    : QToolButton(parent), symbolName_(symbolName), tint_(tint) {
    setAutoRaise(true);
    setFocusPolicy(Qt::StrongFocus);
    setIconSize(QSize(16, 16));
    setHelpText(helpText);
    render();
}

void SymbolButton::setHelpText(const QString& helpText) {
    setToolTip(helpText);
    setAccessibleName(helpText);
}

void SymbolButton::changeEvent(QEvent* event) {
    QToolButton::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        render();
    }
}

void SymbolButton::render() {
    const QIcon icon =
        style::symbolIcon(symbolName_, iconSize().height(), tint_, QApplication::palette(this));
    setIcon(icon);
    // Without a theme icon the help text is the only thing left to show.
    setText(icon.isNull() ? toolTip() : QString());
    setToolButtonStyle(icon.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
}

} // namespace tallyfold
