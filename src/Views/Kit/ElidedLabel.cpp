/*
 * Keeps the full text aside and shows a shortened copy in the QLabel, recomputed by elide()
 * whenever the text, the line limit or the size changes. linesFor does the work. A single line, or
 * any mode other than ElideRight, uses QFontMetrics eliding. Otherwise a QTextLayout wraps the
 * flattened text, and the last allowed line takes the rest of the text, elided. The size hints
 * report the full text's width with no minimum width, so layouts can squeeze the label.
 * Height-for-width counts the lines that linesFor would produce.
 */
#include "Views/Kit/ElidedLabel.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QTextLayout>
#include <cmath>

namespace tallyfold {

ElidedLabel::ElidedLabel(const QFont& font, style::Tint tint, Qt::TextElideMode mode, QWidget* parent)
    : style::Label(QString(), font, tint, parent), mode_(mode) {
    // An Ignored horizontal policy lets the layout hand out any width regardless of sizeHint; the
    // text is then fitted to it.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void ElidedLabel::setFullText(const QString& text) {
    fullText_ = text;
    // The tooltip and accessible name carry the unshortened text, since the displayed text may end
    // in an ellipsis.
    setToolTip(text);
    setAccessibleName(text);
    // Asks layouts to query the hints again before the shown text is recomputed for the current
    // width.
    updateGeometry();
    elide();
}

void ElidedLabel::setMaximumLines(int lines) {
    // Zero or negative limits are clamped to one line.
    maximumLines_ = std::max(1, lines);
    updateGeometry();
    elide();
}

// Rounded up: given the text's whole pixels, the text is not cut short.
QSize ElidedLabel::sizeHint() const {
    const auto width = static_cast<int>(std::ceil(QFontMetricsF(font()).horizontalAdvance(fullText_)));
    return {width, QFontMetrics(font()).height()};
}

QSize ElidedLabel::minimumSizeHint() const {
    return {0, QFontMetrics(font()).height()};
}

bool ElidedLabel::hasHeightForWidth() const {
    // Only a multi-line label asks its layout for a height per width; a single-line label keeps
    // one line of height.
    return maximumLines_ > 1;
}

int ElidedLabel::heightForWidth(int width) const {
    // Margins are taken off so the width matches the contentsRect width that elide() uses.
    const auto lines =
        static_cast<int>(linesFor(width - contentsMargins().left() - contentsMargins().right()).size());
    // An empty text gives no lines, yet one line's height is still reserved.
    return QFontMetrics(font()).lineSpacing() * std::max(1, lines);
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
    style::Label::resizeEvent(event);
    elide();
}

void ElidedLabel::elide() {
    setText(linesFor(contentsRect().width()).join(QLatin1Char('\n')));
}

// The text as shown in `width`: wrapped at word boundaries into at most the
// allowed lines, the last of them holding the rest of the text, shortened.
QStringList ElidedLabel::linesFor(int width) const {
    const QFontMetrics metrics(font());
    // These cases never wrap; the whole text is elided onto one line in the requested mode.
    if (maximumLines_ == 1 || mode_ != Qt::ElideRight) {
        return {metrics.elidedText(fullText_, mode_, width)};
    }
    QString flat = fullText_;
    // Newlines are flattened so breaks come only from the width.
    flat.replace(QLatin1Char('\n'), QLatin1Char(' '));
    QTextLayout layout(flat, font());
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // With a limit of 2, the first line is taken as laid out; on the second pass the count
        // plus one equals the limit, so everything from that line's start is elided into it and
        // the loop stops.
        if (static_cast<int>(lines.size()) + 1 == maximumLines_) {
            lines << metrics.elidedText(flat.mid(line.textStart()), Qt::ElideRight, width);
            break;
        }
        // Trimming drops the space left at the wrap point.
        lines << flat.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

} // namespace tallyfold
