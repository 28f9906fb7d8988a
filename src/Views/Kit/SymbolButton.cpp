#include "Views/Kit/SymbolButton.h"

#include "Views/Kit/TintedSymbols.h"

namespace tallyfold {

SymbolButton::SymbolButton(Symbol symbol, style::Tint tint, const QString& helpText, QWidget* parent)
    : QToolButton(parent) {
    setAutoRaise(true);
    setFocusPolicy(Qt::StrongFocus);
    setIconSize(QSize(16, 16));
    setHelpText(helpText);
    setIcon(style::symbolIcon(symbol, tint));
    // Without a theme icon the help text is the only thing left to show.
    setText(icon().isNull() ? toolTip() : QString());
    setToolButtonStyle(icon().isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
}

void SymbolButton::setHelpText(const QString& helpText) {
    setToolTip(helpText);
    setAccessibleName(helpText);
}

} // namespace tallyfold
