#include "Views/Feedback/LinkButton.h"

#include <QApplication>
#include <QEvent>

namespace tallyfold::style {

LinkButton::LinkButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    applyLinkColour();
}

void LinkButton::changeEvent(QEvent* event) {
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        applyLinkColour();
    }
}

void LinkButton::applyLinkColour() {
    const QPalette application = QApplication::palette(this);
    QPalette own = palette();
    // Only the active and inactive groups: a disabled button keeps the
    // palette's greyed text.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        own.setColor(group, QPalette::ButtonText, application.color(group, QPalette::Link));
    }
    // Setting the palette sends another palette change; an unchanged one ends it.
    if (own != palette()) {
        setPalette(own);
    }
}

} // namespace tallyfold::style
