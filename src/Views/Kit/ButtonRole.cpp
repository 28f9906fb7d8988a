/*
 * Stores a button's role as an int dynamic property on the widget and reads it back, so code that
 * paints widgets can look up the role of any widget carrying that property.
 */
#include "Views/Kit/ButtonRole.h"

#include <QPushButton>
#include <QVariant>

namespace tallyfold::style {
namespace {

constexpr const char* kRoleProperty = "tallyfoldButtonRole";

} // namespace

void setRole(QPushButton& button, ButtonRole role) {
    button.setProperty(kRoleProperty, static_cast<int>(role));
    // Schedules a repaint so the new role shows without waiting for another event.
    button.update();
}

std::optional<ButtonRole> roleOf(const QWidget* widget) {
    if (widget == nullptr) {
        return std::nullopt;
    }
    const QVariant role = widget->property(kRoleProperty);
    // A widget never given a role has no such property, so the QVariant is invalid and no role is
    // reported.
    if (!role.isValid()) {
        return std::nullopt;
    }
    return static_cast<ButtonRole>(role.toInt());
}

} // namespace tallyfold::style
