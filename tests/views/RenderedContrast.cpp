/*
 * Measures contrast from pixels actually rendered into a QImage, so a colour test checks what a
 * control drew rather than the colours it asked for. Each pixel is forced opaque, then compared
 * with a fill colour using the WCAG 2 luminance formula. The two `read` overloads cooperate: the
 * one without a fill first picks the most common colour of the area, then hands it to the one that
 * finds the strongest ink against it. `largestPatchBesides` flood-fills same-coloured regions to
 * locate a shape. `symbolBand` uses per-row fills so that a shaded background does not count as
 * drawing.
 */
#include "RenderedContrast.h"

#include <QColor>
#include <QHash>
#include <algorithm>
#include <cmath>

namespace tallyfold::testing::contrast {
namespace {

// WCAG 2 relative luminance of an opaque sRGB colour.
double luminance(QRgb colour) {
    // Standard sRGB linearisation: channels at or below 0.04045 scale linearly by 1/12.92, the
    // rest follow the 2.4 power curve.
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour)) + 0.0722 * linear(qBlue(colour));
}

// Setting the alpha byte to full makes every pixel compare as opaque RGB, so two pixels that
// differ only in alpha count as the same colour.
QRgb opaque(const QImage& image, QPoint point) {
    return image.pixel(point) | 0xff000000;
}

// The most common colour of each row of `area`: the fill behind that row,
// also where the style shades the fill from top to bottom.
std::vector<QRgb> rowFills(const QImage& image, const QRect& area) {
    // Each row is read as a one-pixel-high area, so its fill is that row's most common colour. A
    // vertical gradient therefore gets a separate fill per row.
    std::vector<QRgb> fills;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        fills.push_back(read(image, QRect(area.left(), y, area.width(), 1)).fill);
    }
    return fills;
}

} // namespace

double ratio(QRgb a, QRgb b) {
    // Worked example: black gives luminance 0 and white gives 1, so the ratio is (1 + 0.05) / (0 +
    // 0.05) = 21. Equal colours give 1. Argument order does not matter.
    const auto [dark, light] = std::minmax({luminance(a), luminance(b)});
    return (light + 0.05) / (dark + 0.05);
}

Reading read(const QImage& image, const QRect& area, QRgb fill) {
    // Starting at ratio 1 with the ink equal to the fill means an area made only of the fill reads
    // as fill-on-fill, 1:1.
    Reading reading{fill, fill, 1};
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = opaque(image, {x, y});
            // Only a strictly higher ratio replaces the ink, so among equally contrasting pixels
            // the first one in row-major order is kept.
            if (const double r = ratio(pixel, fill); r > reading.ratio) {
                reading.ratio = r;
                reading.ink = pixel;
            }
        }
    }
    return reading;
}

Reading read(const QImage& image, const QRect& area) {
    // Counts are keyed by the opaque colour, so variants that differ only in alpha are pooled into
    // one count.
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            ++counts[opaque(image, {x, y})];
        }
    }
    // The key with the highest count becomes the fill that the three-argument overload measures
    // against.
    return read(image, area, std::max_element(counts.cbegin(), counts.cend()).key());
}

QRect largestPatchBesides(const QImage& image, const QRect& area, QRgb fill) {
    // One flag per pixel of the whole image, indexed y * width + x. Any pixel of `area` can be
    // marked without offsetting the coordinates.
    std::vector<char> seen(static_cast<std::size_t>(image.width() * image.height()));
    const auto seenAt = [&](QPoint point) -> char& {
        return seen[static_cast<std::size_t>(point.y() * image.width() + point.x())];
    };
    QRect largest;
    int largestSize = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb colour = opaque(image, {x, y});
            // Pixels of the fill colour, and pixels already claimed by an earlier patch, do not
            // start a new flood.
            if (colour == fill || seenAt({x, y})) {
                continue;
            }
            // Flood the 4-connected pixels of this colour.
            QRect box(x, y, 1, 1);
            int size = 0;
            std::vector<QPoint> stack{{x, y}};
            seenAt({x, y}) = 1;
            while (!stack.empty()) {
                const QPoint point = stack.back();
                stack.pop_back();
                ++size;
                box = box.united(QRect(point, QSize(1, 1)));
                for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint next = point + step;
                    // The flood never leaves `area` and only follows exactly equal opaque colours.
                    // A pixel is marked when it is pushed, so no pixel is counted twice.
                    if (area.contains(next) && !seenAt(next) && opaque(image, next) == colour) {
                        seenAt(next) = 1;
                        stack.push_back(next);
                    }
                }
            }
            // A strict comparison keeps the first patch found in row-major scan order when two
            // patches have the same pixel count. If every pixel is the fill, the null QRect is
            // returned.
            if (size > largestSize) {
                largestSize = size;
                largest = box;
            }
        }
    }
    return largest;
}

// Scans column by column from the left, and within each column from top to bottom. Each pixel is
// compared with its own row's fill.
QRect symbolBand(const QImage& image, const QRect& area, int width) {
    const std::vector<QRgb> fills = rowFills(image, area);
    for (int x = area.left(); x <= area.right(); ++x) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            // Any pixel contrasting more than 1.03 with its row fill starts the band. The band is
            // `width` columns wide, clipped to `area`, and an empty rect is returned if nothing
            // stands out.
            if (ratio(opaque(image, {x, y}), fills[static_cast<std::size_t>(y - area.top())]) > 1.03) {
                return QRect(x, area.top(), width, area.height()).intersected(area);
            }
        }
    }
    return {};
}

// Produces text such as "#000000 on #ffffff: 21.00:1", with colour names from QColor and the ratio
// to two decimals.
QString describe(const Reading& reading) {
    return QStringLiteral("%1 on %2: %3:1")
        .arg(QColor(reading.ink).name(), QColor(reading.fill).name())
        .arg(reading.ratio, 0, 'f', 2);
}

} // namespace tallyfold::testing::contrast
