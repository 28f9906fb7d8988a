/*
 * Builds each symbol as a single QPainterPath in a square space artworkSide wide, to be filled in
 * one colour. Helpers turn lines into fillable outlines with round ends, make basic shapes and
 * transform about the centre. The public functions combine these with union and subtraction,
 * cutting glyphs out of solid shapes so the background shows through. Where shapes overlap, a
 * grown copy of the front shape is subtracted from the one behind, leaving a clear gap.
 */
#include "Views/Kit/SymbolArtwork.h"

#include <QPainterPathStroker>
#include <QPolygonF>
#include <QTransform>
#include <cmath>
#include <initializer_list>
#include <numbers>

namespace tallyfold::icons::artwork {
namespace {

// The centre of the artwork, used by the circle symbols, the cross and the transforms about the
// centre.
constexpr QPointF centre(artworkSide / 2, artworkSide / 2);

// A line of `width` with round ends and joins, as a shape to fill.
QPainterPath stroked(const QPainterPath& line, qreal width) {
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    // simplified() merges the stroke's overlapping pieces into one outline before it takes part in
    // the unions and subtractions.
    return stroker.createStroke(line).simplified();
}

QPainterPath polyline(std::initializer_list<QPointF> points) {
    QPainterPath path;
    // The points stay an open line unless polygon() closes the path.
    path.addPolygon(QPolygonF(points));
    return path;
}

QPainterPath polygon(std::initializer_list<QPointF> points) {
    QPainterPath path = polyline(points);
    path.closeSubpath();
    return path;
}

QPainterPath circle(QPointF middle, qreal radius) {
    QPainterPath path;
    path.addEllipse(middle, radius, radius);
    return path;
}

QPainterPath roundedRect(const QRectF& rect, qreal radius) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

// `shape` grown by `radius` all round, its corners rounded: softer corners
// for polygons, and the gap kept clear around a shape in front.
QPainterPath grown(const QPainterPath& shape, qreal radius) {
    // Stroking the outline at twice the radius reaches one radius outside it; uniting this with
    // the shape grows it by that much and rounds its corners.
    return shape.united(stroked(shape, 2 * radius));
}

// `path` turned by `degrees` and scaled by `scale` about the centre.
QPainterPath aboutCentre(const QPainterPath& path, qreal degrees, qreal scale) {
    QTransform transform;
    transform.translate(centre.x(), centre.y());
    transform.rotate(degrees);
    transform.scale(scale, scale);
    // QTransform applies these in reverse: points move so the centre is at the origin, are scaled,
    // are rotated and are moved back.
    transform.translate(-centre.x(), -centre.y());
    return transform.map(path);
}

// The glyphs cut out of filled shapes.

QPainterPath check(qreal scale = 1) {
    // The check is stroked before scaling, so its 2.4 stroke width shrinks along with it.
    return aboutCentre(stroked(polyline({{7.2, 12.4}, {10.4, 15.6}, {16.8, 9.0}}), 2.4), 0, scale);
}

QPainterPath cross(qreal half, qreal width) {
    // Two diagonals reach `half` from the centre in each direction.
    QPainterPath lines = polyline({centre + QPointF(-half, -half), centre + QPointF(half, half)});
    lines.addPath(polyline({centre + QPointF(half, -half), centre + QPointF(-half, half)}));
    return stroked(lines, width);
}

QPainterPath exclamation(QPointF top, qreal length, qreal width) {
    QPainterPath mark = stroked(polyline({top, top + QPointF(0, length)}), width);
    // The dot's centre sits 1.1 widths below the bar's end and its radius is 0.6 widths, so its
    // top lands where the bar's round cap ends.
    return mark.united(circle(top + QPointF(0, length + width * 1.1), width * 0.6));
}

QPainterPath question() {
    const QRectF hook(9, 6.4, 6, 6);
    QPainterPath line;
    line.arcMoveTo(hook, 165);
    // The arc sweeps 225 degrees clockwise from the upper left, over the top, to the lower right;
    // the lines then drop the stem to below the hook.
    line.arcTo(hook, 165, -225);
    line.lineTo(12, 13.4);
    line.lineTo(12, 14.2);
    // The dot sits under the stem, at y 17.6.
    return stroked(line, 2.3).united(circle({12, 17.6}, 1.4));
}

// Two links of a chain, across the diagonal.
QPainterPath chain(qreal scale) {
    QPainterPath links = roundedRect({4.5, 9.5, 8.5, 5}, 2.5);
    links.addPath(roundedRect({11, 9.5, 8.5, 5}, 2.5));
    // The links are turned before stroking, so the 1.9 stroke width is not scaled.
    return stroked(aboutCentre(links, -45, scale), 1.9);
}

// A four-pointed star with hollow sides.
QPainterPath star(QPointF middle, qreal radius) {
    // Control points close to the middle pull each side between two tips inwards; the small waist
    // makes the sides deeply concave.
    const qreal waist = radius * 0.16;
    QPainterPath path(middle + QPointF(0, -radius));
    path.quadTo(middle + QPointF(waist, -waist), middle + QPointF(radius, 0));
    path.quadTo(middle + QPointF(waist, waist), middle + QPointF(0, radius));
    path.quadTo(middle + QPointF(-waist, waist), middle + QPointF(-radius, 0));
    path.quadTo(middle + QPointF(-waist, -waist), middle + QPointF(0, -radius));
    return path;
}

// One plate of a stack, seen from above at an angle.
QPainterPath plate(qreal top) {
    // A rhombus 17.6 wide and 9.2 tall, grown by 0.7 to soften its corners.
    return grown(polygon({{12, top}, {20.8, top + 4.6}, {12, top + 9.2}, {3.2, top + 4.6}}), 0.7);
}

// A tray seen from the front, open at the top, with its dip in the middle.
QPainterPath tray() {
    QPainterPath outline = polyline({{3, 13.2}, {3, 20.6}, {21, 20.6}, {21, 13.2}});
    // The first line draws the sides and floor; the second is the rim, dipping from 13.2 down to
    // 16.2 between x 9.2 and 14.8.
    outline.addPath(polyline({{3, 13.2}, {7.6, 13.2}, {9.2, 16.2}, {14.8, 16.2}, {16.4, 13.2}, {21, 13.2}}));
    return stroked(outline, 1.8);
}

QPainterPath arrow(QPointF from, QPointF to) {
    // For an arrow pointing up, direction is -1, so both arms of the head fall below the tip.
    const qreal direction = to.y() < from.y() ? -1 : 1;
    QPainterPath line = polyline({from, to});
    line.addPath(polyline({to + QPointF(-3.8, -3.8 * direction), to, to + QPointF(3.8, -3.8 * direction)}));
    return stroked(line, 1.8);
}

QPainterPath filledCircle() {
    // A disc of radius 10, the base of every circled symbol.
    return circle(centre, 10);
}

} // namespace

// The symbols.

QPainterPath bookmarkFill() {
    // A tall rectangle with a notch cut up to 16.2 in the middle of its bottom edge.
    return grown(polygon({{6.6, 3.2}, {17.4, 3.2}, {17.4, 20.4}, {12, 16.2}, {6.6, 20.4}}), 0.8);
}

// A bubble with "!" in front, a second bubble behind it to the left.
QPainterPath bubbleLeftAndExclamationmarkBubbleRight() {
    QPainterPath front =
        roundedRect({8.6, 7.6, 13.6, 11}, 4).united(polygon({{16.4, 17.6}, {20.4, 22}, {19.6, 16}}));
    QPainterPath back = roundedRect({1.8, 2.4, 13, 10}, 4).united(polygon({{3.6, 10.4}, {3, 16}, {8, 12}}));
    front = front.subtracted(exclamation({15.4, 10}, 3.6, 2.1));
    // The back bubble loses the front grown by 1.6, which leaves a 1.6 gap, and then the front is
    // added on top.
    return back.subtracted(grown(front, 1.6)).united(front);
}

QPainterPath checkmarkCircleFill() {
    return filledCircle().subtracted(check());
}

// A round seal with a scalloped rim.
QPainterPath checkmarkSealFill() {
    constexpr int scallops = 12;
    // Twelve scallops give steps of 30 degrees.
    constexpr qreal step = 2 * std::numbers::pi / scallops;
    const auto at = [](qreal angle, qreal radius) {
        return centre + QPointF(std::cos(angle), std::sin(angle)) * radius;
    };
    // The rim starts half a step back at radius 9; each curve bulges out to 11.6 at a whole step,
    // and the twelfth curve ends back at the start.
    QPainterPath seal(at(-step / 2, 9));
    for (int i = 0; i < scallops; ++i) {
        seal.quadTo(at(i * step, 11.6), at(i * step + step / 2, 9));
    }
    // The check is scaled to 0.85 to fit inside the seal.
    return seal.subtracted(check(0.85));
}

QPainterPath docText() {
    QPainterPath lines = polygon({{5.6, 2.8}, {14, 2.8}, {18.4, 7.2}, {18.4, 21.2}, {5.6, 21.2}});
    // The fold at the top right is drawn as its own corner line.
    lines.addPath(polyline({{14, 2.8}, {14, 7.2}, {18.4, 7.2}}));
    lines.addPath(polyline({{8.6, 11.4}, {15.4, 11.4}}));
    lines.addPath(polyline({{8.6, 14.4}, {15.4, 14.4}}));
    lines.addPath(polyline({{8.6, 17.4}, {12.8, 17.4}}));
    // Everything is stroked at 1.6, so the page is an outline with three text lines, the last one
    // shorter.
    return stroked(lines, 1.6);
}

QPainterPath envelopeFill() {
    // The flap line is cut from the filled envelope.
    return roundedRect({2, 5, 20, 14}, 2.6)
        .subtracted(stroked(polyline({{3.4, 6.8}, {12, 13.2}, {20.6, 6.8}}), 1.6));
}

QPainterPath exclamationmarkTriangleFill() {
    // Growing by 1.6 rounds the triangle's sharp corners.
    const QPainterPath triangle = grown(polygon({{12, 4.6}, {20.6, 19.4}, {3.4, 19.4}}), 1.6);
    return triangle.subtracted(exclamation({12, 9.4}, 4, 2.3));
}

QPainterPath linkCircleFill() {
    return filledCircle().subtracted(chain(0.78));
}

QPainterPath lockShieldFill() {
    QPainterPath shield(QPointF(12, 2.4));
    shield.lineTo(19.8, 5.2);
    shield.lineTo(19.8, 11);
    shield.cubicTo(19.8, 15.8, 16.6, 19.6, 12, 21.6);
    // Straight shoulders at the top; the sides curve down to the point at (12, 21.6).
    shield.cubicTo(7.4, 19.6, 4.2, 15.8, 4.2, 11);
    shield.lineTo(4.2, 5.2);
    shield.closeSubpath();
    QPainterPath shackle = polyline({{10.1, 11.6}, {10.1, 9.8}});
    // The arc starts at the left end of the leg, at (10.1, 9.8), and sweeps clockwise over the top
    // to the right leg.
    shackle.arcTo(QRectF(10.1, 7.9, 3.8, 3.8), 180, -180);
    shackle.lineTo(13.9, 11.6);
    const QPainterPath lock = roundedRect({8.5, 11.2, 7, 5.6}, 1.2).united(stroked(shackle, 1.4));
    // The lock body and shackle are cut out of the shield, which is grown by 0.6 first.
    return grown(shield, 0.6).subtracted(lock);
}

QPainterPath paperplaneFill() {
    const QPainterPath plane = grown(polygon({{21, 3}, {3, 10.2}, {9.8, 13.4}, {13.4, 21}}), 0.6);
    // A crease from the fold point to the nose is cut through the plane.
    return plane.subtracted(stroked(polyline({{9.8, 13.4}, {21, 3}}), 1.3));
}

QPainterPath questionmarkCircleFill() {
    return filledCircle().subtracted(question());
}

// A window with its right-hand pane filled.
QPainterPath sidebarRight() {
    const QRectF window(2.6, 4.6, 18.8, 14.8);
    const QPainterPath frame = roundedRect(window, 3);
    // The pane is the part of the frame to the right of x 15; intersecting keeps the frame's
    // rounded corners.
    const QPainterPath pane = frame.intersected(roundedRect({15, 4, 8, 16}, 0));
    return stroked(frame, 1.8).united(pane);
}

// The same window with its left-hand pane filled.
QPainterPath sidebarLeft() {
    // This transform maps x to artworkSide minus x, mirroring the right sidebar left to right.
    return QTransform(-1, 0, 0, 1, artworkSide, 0).map(sidebarRight());
}

QPainterPath sparkles() {
    // One large star and two smaller ones to its upper and lower right.
    return star({9.6, 13.6}, 8).united(star({18.4, 5.4}, 3.8)).united(star({18.8, 17.2}, 2.8));
}

QPainterPath squareAndArrowUp() {
    const QPainterPath box =
        stroked(polyline({{8.4, 9.6}, {5.4, 9.6}, {5.4, 21}, {18.6, 21}, {18.6, 9.6}, {15.6, 9.6}}), 1.8);
    return box.united(arrow({12, 14.6}, {12, 2.8}));
}

QPainterPath squareStack3dUpFill() {
    const QPainterPath top = plate(2.6);
    const QPainterPath middle = plate(7.2);
    const QPainterPath bottom = plate(11.8);
    // The top plate lies in front. Each plate below loses the one above it grown by 1.4, so a gap
    // separates the stacked layers.
    return top.united(middle.subtracted(grown(top, 1.4))).united(bottom.subtracted(grown(middle, 1.4)));
}

// A table with a round badge of three dots at its lower right corner.
QPainterPath tablecellsBadgeEllipsis() {
    QPainterPath grid = roundedRect({2.6, 3.6, 17.2, 14.4}, 2);
    grid.addPath(polyline({{2.6, 8.4}, {19.8, 8.4}}));
    grid.addPath(polyline({{2.6, 13.2}, {19.8, 13.2}}));
    grid.addPath(polyline({{8.3, 8.4}, {8.3, 18}}));
    grid.addPath(polyline({{14.1, 8.4}, {14.1, 18}}));
    const QPointF badgeCentre(18.4, 18.2);
    QPainterPath badge = circle(badgeCentre, 5.2);
    for (const qreal offset : {-2.6, 0.0, 2.6}) {
        // Three dots, 2.6 apart, are cut across the badge's middle.
        badge = badge.subtracted(circle(badgeCentre + QPointF(offset, 0), 1.05));
    }
    // The grid is cleared out to radius 6.8 around the 5.2 badge, leaving a 1.6 gap.
    return stroked(grid, 1.6).subtracted(circle(badgeCentre, 6.8)).united(badge);
}

QPainterPath trayAndArrowDown() {
    // The arrow points down from 2.6 to 12, into the tray's dip.
    return tray().united(arrow({12, 2.6}, {12, 12}));
}

QPainterPath xmark() {
    return cross(6.4, 2.2);
}

QPainterPath xmarkCircle() {
    // A ring 1.7 thick, between radii 8.3 and 10, with a smaller, thinner cross inside it.
    return filledCircle().subtracted(circle(centre, 8.3)).united(cross(3.6, 1.8));
}

QPainterPath xmarkCircleFill() {
    // The cross is cut out of the solid disc.
    return filledCircle().subtracted(cross(3.8, 2.3));
}

} // namespace tallyfold::icons::artwork
