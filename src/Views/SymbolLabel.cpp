#include "Views/SymbolLabel.h"

#include "Views/Icons.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>

namespace tallyfold::style {

SymbolLabel::SymbolLabel(std::string_view symbol, TextStyle size, Tint tint, QWidget* parent)
    : QLabel(parent), symbol_(symbol), size_(size), tint_(tint) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    render();
}

void SymbolLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange) {
        render();
    }
}

void SymbolLabel::render() {
    const QIcon icon = icons::icon(symbol_);
    if (icon.isNull()) {
        setPixmap({});
        return;
    }
    const int extent = QFontMetrics(style::font(size_)).height();
    // The theme's own colours give way to the tint: only the icon's shape stays.
    setPixmap(icons::tinted(icon.pixmap(QSize(extent, extent), devicePixelRatioF()),
                            color(tint_, QApplication::palette(this))));
}

} // namespace tallyfold::style
