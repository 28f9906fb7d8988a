/*
 * Paints a push button in the application palette's highlight colours and keeps it that way. The
 * constructor and each palette change rebuild a palette and an icon from QApplication::palette
 * rather than from the widget's own palette, so the overrides never feed into themselves. Only the
 * Active and Inactive groups are overridden. The icon carries a separate disabled pixmap tinted
 * with the disabled button-text colour.
 */
#include "Views/ProminentButton.h"

#include "Views/Icons.h"

#include <QApplication>
#include <QEvent>

namespace tallyfold {

ProminentButton::ProminentButton(const QString& text, std::string_view symbolName, QWidget* parent)
    : QPushButton(text, parent), symbolName_(symbolName) {
    setAccessibleName(text);
    applyColours();
}

void ProminentButton::changeEvent(QEvent* event) {
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        applyColours();
    }
}

void ProminentButton::applyColours() {
    const QPalette base = QApplication::palette(this);
    QPalette own = base;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        own.setColor(group, QPalette::Button, base.color(group, QPalette::Highlight));
        own.setColor(group, QPalette::ButtonText, base.color(group, QPalette::HighlightedText));
    }
    // Comparing first ends the cycle: setPalette raises a PaletteChange, which runs this method
    // again, and that second pass finds the same palette and stops.
    if (own != palette()) {
        setPalette(own);
    }
    QIcon icon = icons::tinted(symbolName_, base.color(QPalette::Active, QPalette::HighlightedText));
    const QIcon disabled = icons::tinted(symbolName_, base.color(QPalette::Disabled, QPalette::ButtonText));
    // Each size of the disabled tint is added to the active icon, so Qt picks it whenever the
    // button is disabled.
    for (const QSize& size : disabled.availableSizes()) {
        icon.addPixmap(disabled.pixmap(size), QIcon::Disabled);
    }
    setIcon(icon);
}

} // namespace tallyfold
