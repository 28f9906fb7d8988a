#include "Views/Kit/Label.h"

#include <QApplication>
#include <QEvent>

namespace tallyfold::style {

Label::Label(const QString& text, TextStyle style, Tint tint, QWidget* parent)
    : Label(text, style::font(style), tint, parent) {}

Label::Label(const QString& text, const QFont& font, Tint tint, QWidget* parent)
    : QLabel(text, parent), tint_(tint) {
    setFont(font);
    applyTint();
}

void Label::setTint(Tint tint) {
    tint_ = tint;
    applyTint();
}

void Label::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    // Qt tells a widget of a new application palette as a change of its own.
    // The text colour lives in the label's own palette, where the text
    // layout and the accessibility tools read it, so it is set anew.
    if (event->type() == QEvent::PaletteChange) {
        applyTint();
    }
}

void Label::applyTint() {
    const QColor ink = color(tint_, QApplication::palette(this));
    if (palette().color(QPalette::WindowText) != ink) {
        QPalette own = palette();
        own.setColor(QPalette::WindowText, ink);
        setPalette(own);
    }
}

} // namespace tallyfold::style
