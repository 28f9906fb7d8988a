#include "Views/Kit/WorkbenchStyle.h"

#include "Views/Kit/AccentColours.h"
#include "Views/Kit/ButtonRole.h"
#include "Views/Kit/Colours.h"
#include "Views/Kit/Painting.h"
#include "Views/Kit/Pill.h"
#include "Views/Kit/TintedSymbols.h"

#include <QFrame>
#include <QImage>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QStyleOptionViewItem>
#include <QWidget>

namespace tallyfold::style {
namespace {

constexpr qreal prominentRadius = 5;
// How much of the text colour a faint divider takes.
constexpr double faintDividerOpacity = 0.12;

// Whether the button lies on the accent: an enabled prominent button, or the
// chosen segment of an enabled picker.
bool onAccent(ButtonRole role, const QStyleOptionButton& button) {
    if (!(button.state & QStyle::State_Enabled)) {
        return false;
    }
    return role == ButtonRole::prominent ||
           (role == ButtonRole::segment && (button.state & QStyle::State_On));
}

// Text in `ink` while the button is enabled; a disabled button keeps the
// palette's greyed text.
void setTextColour(QPalette& palette, const QColor& ink) {
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::ButtonText, ink);
    }
}

// The button's symbol in the colour of its text, so a white symbol does not
// vanish on a disabled button's light fill and a theme's dark artwork does
// not vanish on a dark palette. The glyph of a badge-like icon shows the face.
void inkSymbol(QStyleOptionButton& button, qreal devicePixelRatio, const QColor& face) {
    if (button.icon.isNull()) {
        return;
    }
    const bool enabled = button.state & QStyle::State_Enabled;
    const QColor ink =
        button.palette.color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText);
    const QPixmap symbol = tinted(button.icon.pixmap(button.iconSize, devicePixelRatio), ink, face);
    QIcon inked;
    for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
        inked.addPixmap(symbol, mode);
    }
    button.icon = inked;
}

// The face of a button on the accent: a flat rounded field, deeper while
// pressed, with a dotted ring while it has the focus. Painted here, not by
// the base style: Fusion shades a palette-coloured button lighter towards its
// top, which takes white text below a readable contrast.
void paintAccentFace(QPainter& painter, const QStyleOptionButton& button) {
    const QPalette& palette = button.palette;
    const bool pressed = button.state & QStyle::State_Sunken;
    paintRoundedRect(painter, button.rect, prominentRadius,
                     pressed ? pressedAccentFill(palette) : accentFill(palette), Qt::transparent);
    if (button.state & QStyle::State_HasFocus) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(withOpacity(accentInk(palette), 0.7), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(button.rect).adjusted(2.5, 2.5, -2.5, -2.5), 3, 3);
        painter.restore();
    }
}

} // namespace

WorkbenchStyle::WorkbenchStyle(QStyle* base) : QProxyStyle(base) {}

void WorkbenchStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                   const QWidget* widget) const {
    const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option);
    if (item == nullptr || (element != PE_PanelItemViewItem && element != PE_PanelItemViewRow)) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    QStyleOptionViewItem chosen = *item;
    const QColor fill = accentFill(item->palette, Pill::fillOpacity);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        chosen.palette.setColor(group, QPalette::Highlight, fill);
    }
    QProxyStyle::drawPrimitive(element, &chosen, painter, widget);
}

void WorkbenchStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const {
    switch (element) {
    case CE_PushButton:
        drawPushButton(option, painter, widget);
        return;
    case CE_ShapedFrame:
        drawShapedFrame(option, painter, widget);
        return;
    default:
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
}

void WorkbenchStyle::drawPushButton(const QStyleOption* option, QPainter* painter,
                                    const QWidget* widget) const {
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    const std::optional<ButtonRole> role = roleOf(widget);
    if (button == nullptr || !role) {
        QProxyStyle::drawControl(CE_PushButton, option, painter, widget);
        return;
    }
    QStyleOptionButton drawn = *button;
    const qreal devicePixelRatio = widget->devicePixelRatioF();
    if (!onAccent(*role, *button)) {
        if (*role == ButtonRole::destructive) {
            QColor red = color(Tint::red, button->palette);
            for (const QColor& face : plainFace(*button, widget)) {
                red = readableInk(red, face);
            }
            setTextColour(drawn.palette, red);
        }
        inkSymbol(drawn, devicePixelRatio, drawn.palette.color(QPalette::Button));
        QProxyStyle::drawControl(CE_PushButton, &drawn, painter, widget);
        return;
    }
    setTextColour(drawn.palette, accentInk(button->palette));
    inkSymbol(drawn, devicePixelRatio, accentFill(button->palette));
    paintAccentFace(*painter, drawn);
    QProxyStyle::drawControl(CE_PushButtonLabel, &drawn, painter, widget);
}

// The colours of a plain button's face behind its label, as the base style
// paints it: styles lighten or shade the palette's button colour, often in a
// gradient, and coloured text is judged against what is drawn.
QList<QColor> WorkbenchStyle::plainFace(const QStyleOptionButton& button, const QWidget* widget) const {
    QStyleOptionButton probe = button;
    probe.rect = QRect(QPoint(0, 0), button.rect.size());
    probe.state &= ~(State_HasFocus | State_Sunken | State_MouseOver);
    QImage face(probe.rect.size(), QImage::Format_RGB32);
    face.fill(button.palette.color(QPalette::Window));
    QPainter painter(&face);
    baseStyle()->drawControl(CE_PushButtonBevel, &probe, &painter, widget);
    painter.end();
    QList<QColor> colours;
    const int middle = probe.rect.center().x();
    for (int y = probe.rect.height() / 4; y <= probe.rect.height() * 3 / 4; ++y) {
        if (const QColor colour = face.pixelColor(middle, y); !colours.contains(colour)) {
            colours.append(colour);
        }
    }
    return colours;
}

void WorkbenchStyle::drawShapedFrame(const QStyleOption* option, QPainter* painter,
                                     const QWidget* widget) const {
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    const bool plain = !(option->state & (State_Sunken | State_Raised));
    if (frame == nullptr || widget == nullptr || frame->frameShape != QFrame::HLine || !plain) {
        QProxyStyle::drawControl(CE_ShapedFrame, option, painter, widget);
        return;
    }
    const QPalette::ColorRole tone = widget->foregroundRole();
    painter->fillRect(option->rect,
                      tone == QPalette::WindowText
                          ? withOpacity(color(Tint::primary, option->palette), faintDividerOpacity)
                          : option->palette.color(tone));
}

} // namespace tallyfold::style
