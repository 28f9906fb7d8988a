/*
 * Shows a named symbol as a fixed square pixmap of the given side. It is redrawn on every palette
 * change so a tinted symbol picks up the new colour; without a tint the plain icon is used.
 */
#include "Views/SymbolLabel.h"

#include "Views/Icons.h"

#include <QApplication>
#include <QEvent>

namespace tallyfold {

SymbolLabel::SymbolLabel(std::string_view symbolName, std::optional<style::Tint> tint, int side,
                         QWidget* parent)
    : QLabel(parent), symbolName_(symbolName), tint_(tint), side_(side) {
    setFixedSize(side, side);
    render();
}

void SymbolLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        render();
    }
}

void SymbolLabel::render() {
    // The tint is turned into a colour from the current palette at each render, not stored.
    const QIcon icon = tint_ ? icons::tinted(symbolName_, style::color(*tint_, QApplication::palette(this)))
                             : icons::icon(symbolName_);
    setPixmap(icon.pixmap(QSize(side_, side_)));
}

} // namespace tallyfold
