#include "Views/Kit/WorkbenchStyle.h"

#include "Views/Kit/AccentColours.h"
#include "Views/Kit/Colours.h"

#include <QStyleOptionViewItem>

namespace tallyfold::style {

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

} // namespace tallyfold::style
