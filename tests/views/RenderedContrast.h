#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <vector>

// Contrast read off rendered pixels, the way the eye meets it: what a test
// of a control's colours measures instead of trusting the colours it set.
namespace tallyfold::testing::contrast {

// WCAG 2 contrast ratio of two opaque colours, from 1 to 21.
double ratio(QRgb a, QRgb b);

// Text on a fill: the ink is the pixel that stands out from the fill most.
struct Reading {
    QRgb fill = 0;
    QRgb ink = 0;
    double ratio = 1;
};

// The fill is the most common colour of `area`.
Reading read(const QImage& image, const QRect& area);
// The fill is known.
Reading read(const QImage& image, const QRect& area, QRgb fill);

// The bounding box of the largest patch of one colour other than `fill`,
// such as the count's capsule inside a tab.
QRect largestPatchBesides(const QImage& image, const QRect& area, QRgb fill);

// The columns of a button's symbol: it comes first, so from the first column
// with anything drawn on the fill, however faint, `width` columns wide.
QRect symbolBand(const QImage& image, const QRect& area, int width);

// "ink on fill: ratio:1", for failure messages and the log.
QString describe(const Reading& reading);

} // namespace tallyfold::testing::contrast
