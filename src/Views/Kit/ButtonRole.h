#pragma once

#include <optional>

class QPushButton;
class QWidget;

namespace tallyfold::style {

// What a push button stands for, which the workbench style draws:
// - prominent: a rounded field of the accent colour with its readable ink,
//   the primary action of a pane or a sheet; a plain button while disabled,
//   so it no longer reads as the thing to press;
// - destructive: a plain button with red text and symbol;
// - segment: one segment of a segmented picker, filled with the accent while
//   it is the chosen one. Make it checkable and put the segments of one
//   picker in an exclusive QButtonGroup, side by side without spacing.
// Whatever its role, a button's symbol takes the colour of its text.
enum class ButtonRole { prominent, destructive, segment };

void setRole(QPushButton& button, ButtonRole role);
// The role of `widget`, if it is a push button that was given one.
std::optional<ButtonRole> roleOf(const QWidget* widget);

} // namespace tallyfold::style
