/*
 * Paints a symbol as a fixed-size widget. Each paint asks symbolPixmap for the symbol in the
 * palette's current colour for tint_, greys it through the style when the widget is disabled, and
 * centres it. The widget is visible only while icons::icon has a shape for the symbol.
 */
#include "Views/Kit/SymbolLabel.h"

#include "Views/Kit/SymbolIcons.h"
#include "Views/Kit/TintedSymbols.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace tallyfold::style {

SymbolLabel::SymbolLabel(Symbol symbol, int size, Tint tint, QWidget* parent)
    : QWidget(parent), symbol_(symbol), size_(size), tint_(tint) {
    if (icons::icon(symbol).isNull()) {
        hide();
    }
}

void SymbolLabel::setSymbol(Symbol symbol) {
    // Only a change of symbol rechecks visibility, so setting the same symbol again leaves the
    // label as it is.
    if (symbol != symbol_) {
        symbol_ = symbol;
        setVisible(!icons::icon(symbol).isNull());
        update();
    }
}

QSize SymbolLabel::sizeHint() const {
    return {size_, size_};
}

void SymbolLabel::paintEvent(QPaintEvent*) {
    QPixmap pixmap = symbolPixmap(symbol_, QSize(size_, size_), color(tint_, palette()), devicePixelRatioF());
    // Greyed with the rest of a disabled pane, as a label greys its picture.
    if (!isEnabled()) {
        QStyleOption option;
        option.initFrom(this);
        pixmap = style()->generatedIconPixmap(QIcon::Disabled, pixmap, &option);
    }
    QPainter painter(this);
    style()->drawItemPixmap(&painter, rect(), Qt::AlignCenter, pixmap);
}

} // namespace tallyfold::style
