/*
 * Builds a plain one-pixel horizontal QFrame line that stretches across its layout, coloured by
 * the palette role that the tone selects.
 */
#include "Views/Kit/Divider.h"

#include <QFrame>

namespace tallyfold::style {

QFrame* makeDivider(DividerTone tone, QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    // The faint tone draws in the WindowText role and the mid tone in the Mid role.
    line->setForegroundRole(tone == DividerTone::mid ? QPalette::Mid : QPalette::WindowText);
    // The fixed height together with the Expanding width keeps the line a single pixel tall while
    // it fills the width.
    line->setFixedHeight(1);
    line->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return line;
}

} // namespace tallyfold::style
