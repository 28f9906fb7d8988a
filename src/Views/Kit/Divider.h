#pragma once

class QFrame;
class QWidget;

namespace tallyfold::style {

// How strongly a divider stands out: faint, the text colour at 12 %, between
// the stacked parts of a pane; or in the palette's mid tone, under the
// results bar and between the inspector's sections.
enum class DividerTone { faint, mid };

// A one-pixel horizontal line across its parent, drawn by the workbench style.
QFrame* makeDivider(DividerTone tone = DividerTone::faint, QWidget* parent = nullptr);

} // namespace tallyfold::style
