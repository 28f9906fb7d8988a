#pragma once

#include <QPainterPath>

namespace tallyfold::icons {

// The side of the square that drawn symbols are laid out in.
inline constexpr qreal artworkSide = 24;

// The program's own drawings of the symbols that icon themes do not draw
// faithfully: each one shape in an artworkSide square, to be filled in one
// colour, its glyphs (the check, the "!", the "?") cut out of it so they show
// whatever lies behind, whatever colour the shape is tinted.
namespace artwork {

QPainterPath bookmarkFill();
QPainterPath bubbleLeftAndExclamationmarkBubbleRight();
QPainterPath checkmarkCircleFill();
QPainterPath checkmarkSealFill();
QPainterPath docText();
QPainterPath envelopeFill();
QPainterPath exclamationmarkTriangleFill();
QPainterPath linkCircleFill();
QPainterPath lockShieldFill();
QPainterPath paperplaneFill();
QPainterPath questionmarkCircleFill();
QPainterPath sidebarLeft();
QPainterPath sidebarRight();
QPainterPath sparkles();
QPainterPath squareAndArrowUp();
QPainterPath squareStack3dUpFill();
QPainterPath tablecellsBadgeEllipsis();
QPainterPath trayAndArrowDown();
QPainterPath xmark();
QPainterPath xmarkCircle();
QPainterPath xmarkCircleFill();

} // namespace artwork
} // namespace tallyfold::icons
