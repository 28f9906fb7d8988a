#include "Views/StyledButton.h"

#include <QApplication>
#include <QEvent>

namespace tallyfold::style {

StyledButton::StyledButton(const QString& text, Look look, QWidget* parent)
    : QPushButton(text, parent), look_(look) {
    setFlat(look == Look::link);
    if (look == Look::link) {
        setCursor(Qt::PointingHandCursor);
    }
    applyLook();
}

void StyledButton::changeEvent(QEvent* event) {
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        applyLook();
    }
}

void StyledButton::applyLook() {
    const QPalette application = QApplication::palette(this);
    QPalette own = palette();
    // Only the active and inactive groups: a disabled button keeps the
    // palette's greyed look.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        switch (look_) {
        case Look::prominent:
            own.setColor(group, QPalette::Button, application.color(group, QPalette::Highlight));
            own.setColor(group, QPalette::ButtonText, application.color(group, QPalette::HighlightedText));
            break;
        case Look::link:
            own.setColor(group, QPalette::ButtonText, application.color(group, QPalette::Link));
            break;
        }
    }
    // Setting the palette sends another palette change; an unchanged one ends it.
    if (own != palette()) {
        setPalette(own);
    }
}

} // namespace tallyfold::style
