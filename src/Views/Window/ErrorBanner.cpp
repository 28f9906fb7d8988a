/*
 * Shows the state's banner error as an orange-tinted strip with a warning icon, the text and a
 * dismiss button. The constructor builds the row, listens for bannerErrorChanged and calls refresh
 * once so the widget starts in step with the state. refresh keeps the full text in message_, which
 * text() and the accessible name use, and gives the label only an elided copy. resizeEvent
 * re-elides from message_ because the label's own text may already be cut. Dismissing only clears
 * the state's error; the signal then comes back through refresh, which hides the widget.
 */
#include "Views/Window/ErrorBanner.h"

#include "App/AppState.h"
#include "Views/Kit/Colours.h"
#include "Views/Kit/Label.h"
#include "Views/Kit/SymbolLabel.h"
#include "Views/Kit/TintedSymbols.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QTextLayout>
#include <QToolButton>

namespace tallyfold {
namespace {

constexpr int kMaxLines = 2;

// `text` broken into the lines that fit `width`, at most two, the last one
// ending in an ellipsis when text is left over. A word longer than a line is
// broken anywhere.
QString elidedToLines(const QString& text, const QFont& font, int width) {
    const QFontMetrics metrics(font);
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    // Each pass asks the layout for its next line; once the text is used up createLine returns an
    // invalid line, so a short message stops after one line.
    for (int line = 0; line < kMaxLines; ++line) {
        QTextLine textLine = layout.createLine();
        if (!textLine.isValid()) {
            break;
        }
        textLine.setLineWidth(width);
        const bool last = line == kMaxLines - 1;
        // The last allowed line takes everything from its start, collapsed by simplified so
        // newlines and runs of spaces waste no width, and the metrics elide it to the width.
        // Earlier lines take exactly the layout's slice, trimmed of the spaces at the break.
        const QString rest = text.mid(textLine.textStart());
        lines.append(last ? metrics.elidedText(rest.simplified(), Qt::ElideRight, width)
                          : text.mid(textLine.textStart(), textLine.textLength()).trimmed());
    }
    layout.endLayout();
    return lines.join(QLatin1Char('\n'));
}

} // namespace

ErrorBanner::ErrorBanner(AppState& state, QWidget* parent)
    : QWidget(parent), state_(state),
      label_(new style::Label({}, style::TextStyle::callout, style::Tint::primary, this)),
      dismiss_(new QToolButton(this)) {
    setObjectName(QStringLiteral("errorBanner"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(14, 8, 14, 8);
    layout->setSpacing(10);

    auto* icon = new style::SymbolLabel(Symbol::exclamationmarkTriangleFill, 16, style::Tint::orange, this);
    icon->setAccessibleName(tr("Error"));
    layout->addWidget(icon, 0, Qt::AlignVCenter);

    label_->setObjectName(QStringLiteral("bannerText"));
    label_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // An ignored horizontal policy stops the label from asking for the width of its full text, so
    // the layout sets its width and elide fits the text to that.
    label_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->addWidget(label_, 1, Qt::AlignVCenter);

    auto* dismiss = dismiss_;
    dismiss->setAutoRaise(true);
    // The text stands in when the theme has no such symbol.
    dismiss->setText(QStringLiteral("\u2715"));
    dismiss->setFont(style::font(style::TextStyle::caption, QFont::DemiBold));
    dismiss->setIconSize(QSize(10, 10));
    dismiss->setIcon(style::symbolIcon(Symbol::xmark, style::Tint::secondary));
    // When the theme yields a null icon the button shows its text instead.
    dismiss->setToolButtonStyle(dismiss->icon().isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
    dismiss->setToolTip(tr("Dismiss error"));
    dismiss->setAccessibleName(tr("Dismiss error"));
    layout->addWidget(dismiss, 0, Qt::AlignVCenter);

    // The click does not hide the banner itself: clearing the state's error emits
    // bannerErrorChanged, and refresh then hides it.
    connect(dismiss, &QToolButton::clicked, this, [this] { state_.setBannerError(std::nullopt); });
    connect(&state_, &AppState::bannerErrorChanged, this, &ErrorBanner::refresh);
    refresh();
}

QString ErrorBanner::text() const {
    return message_;
}

void ErrorBanner::refresh() {
    const auto& banner = state_.bannerError();
    // message_ keeps the unelided text, so a later resize can re-elide from the whole message.
    message_ = banner ? QString::fromStdString(*banner) : QString();
    setAccessibleName(message_);
    elide();
    // Visibility is set last, once the label already holds the text for the current width.
    setVisible(banner.has_value());
}

void ErrorBanner::elide() {
    // Before the first layout the label can be 0 wide; a width of at least 1 keeps the line layout
    // at a positive width.
    label_->setText(elidedToLines(message_, label_->font(), std::max(1, label_->width())));
}

void ErrorBanner::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    elide();
}

void ErrorBanner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), style::withOpacity(style::color(style::Tint::orange, palette()), 0.12));
}

} // namespace tallyfold
