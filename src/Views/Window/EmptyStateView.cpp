/*
 * Builds the window's starting screen: a centred column with a large symbol, a heading and a
 * blurb, two large buttons, and a row of three feature tiles. The column sits between two equal
 * stretches, so it stays vertically centred at any window height. The demo button calls the
 * state's demo load, and the open button asks the state to open a file panel for Source A; nothing
 * else here talks to the state. paintEvent fills the whole area with the palette's text
 * background.
 */
#include "Views/Window/EmptyStateView.h"

#include "App/AppState.h"
#include "Views/Kit/ButtonRole.h"
#include "Views/Kit/Label.h"
#include "Views/Kit/SymbolIcons.h"
#include "Views/Kit/SymbolLabel.h"
#include "Views/Kit/TintedSymbols.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace tallyfold {
namespace {

using style::Label;
using style::TextStyle;
using style::Tint;

constexpr int kLargeControlHeight = 34;

// Builds one tile: a tinted symbol over a bold title over a wrapped caption. The tile's accessible
// name joins title and subtitle with ": ", so a screen reader reads the whole tile as one item.
QWidget* featureBadge(Symbol symbol, const QString& title, const QString& subtitle, QWidget* parent) {
    auto* badge = new QWidget(parent);
    auto* column = new QVBoxLayout(badge);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    // The symbol is sized to one line of the title3 font, so it scales with the text styles rather
    // than being a fixed pixel size.
    const int iconSize = QFontMetrics(style::font(TextStyle::title3)).height();
    column->addWidget(new style::SymbolLabel(symbol, iconSize, Tint::accent, badge), 0, Qt::AlignHCenter);
    column->addWidget(
        new Label(title, style::font(TextStyle::callout, QFont::DemiBold), Tint::primary, badge), 0,
        Qt::AlignHCenter);
    auto* sub = new Label(subtitle, TextStyle::caption, Tint::secondary, badge);
    sub->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    sub->setWordWrap(true);
    // A fixed 155 px width makes every caption wrap at the same point, so the three tiles have
    // equal widths whatever their text.
    sub->setFixedWidth(155);
    column->addWidget(sub, 0, Qt::AlignHCenter);
    badge->setAccessibleName(title + QStringLiteral(": ") + subtitle);
    return badge;
}

} // namespace

EmptyStateView::EmptyStateView(AppState& state, const QString& openKeys, QWidget* parent)
    : QWidget(parent), state_(state) {
    setObjectName(QStringLiteral("emptyState"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(32, 32, 32, 32);
    column->setSpacing(22);
    // Paired with the stretch at the end of the constructor; the two share the spare height
    // equally.
    column->addStretch(1);

    auto* heading = new QVBoxLayout;
    heading->setSpacing(10);
    heading->addWidget(new style::SymbolLabel(Symbol::tablecellsBadgeEllipsis, 48, Tint::accent, this), 0,
                       Qt::AlignHCenter);
    heading->addWidget(new Label(tr("Offline CSV Reconciliation Workbench"),
                                 style::font(TextStyle::title2, QFont::Bold), Tint::primary, this),
                       0, Qt::AlignHCenter);
    auto* blurb =
        new Label(tr("Drop two CSV exports in the left rail (e.g. Stripe Payouts vs Mercury Bank) or load "
                     "the built-in demo to inspect exact 1:1 matches, 1:N batched payouts, fuzzy review "
                     "items, and audit .xlsx export."),
                  TextStyle::callout, Tint::secondary, this);
    blurb->setAlignment(Qt::AlignHCenter);
    blurb->setWordWrap(true);
    // A fixed width makes the blurb wrap at 520 px instead of growing with the window.
    blurb->setFixedWidth(520);
    heading->addWidget(blurb, 0, Qt::AlignHCenter);
    column->addLayout(heading);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    buttons->addStretch(1);
    auto* demo = new QPushButton(tr("Load Demo (Stripe Payouts vs Mercury Bank)"), this);
    style::setRole(*demo, style::ButtonRole::prominent);
    demo->setIcon(icons::icon(Symbol::sparkles));
    demo->setObjectName(QStringLiteral("emptyStateDemo"));
    demo->setFont(style::font(TextStyle::headline));
    demo->setToolTip(tr("Load realistic Stripe Payouts & Mercury Bank CSVs with 1:1, 1:N batches, fuzzy "
                        "review, and exceptions"));
    auto* open = new QPushButton(tr("Open Source A\u2026"), this);
    open->setIcon(style::symbolIcon(Symbol::docBadgePlus, Tint::primary));
    open->setObjectName(QStringLiteral("emptyStateOpenA"));
    // The key text passed in as openKeys fills the %1 of the tooltip.
    open->setToolTip(tr("Choose Source A CSV file (%1)").arg(openKeys));
    // Both buttons need their text and tooltip set before this loop, since their accessible name
    // and description are copied from them here. With auto-default off, Return in the window
    // presses neither button.
    for (QPushButton* button : {demo, open}) {
        button->setAutoDefault(false);
        button->setMinimumHeight(kLargeControlHeight);
        button->setAccessibleName(button->text());
        button->setAccessibleDescription(button->toolTip());
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    column->addLayout(buttons);

    auto* tiles = new QHBoxLayout;
    tiles->setSpacing(24);
    tiles->setContentsMargins(0, 10, 0, 0);
    tiles->addStretch(1);
    // Top alignment keeps the tiles' symbols level even when their captions wrap to different
    // numbers of lines.
    tiles->addWidget(featureBadge(Symbol::lockShieldFill, tr("100% Offline"),
                                  tr("Your financial CSVs never leave your computer"), this),
                     0, Qt::AlignTop);
    tiles->addWidget(featureBadge(Symbol::squareStack3dUpFill, tr("1:N Subset-Sum"),
                                  tr("Matches multi-charge payouts minus fees"), this),
                     0, Qt::AlignTop);
    tiles->addWidget(featureBadge(Symbol::tablecells, tr("Audit .xlsx"),
                                  tr("5 styled Excel tabs with frozen headers"), this),
                     0, Qt::AlignTop);
    tiles->addStretch(1);
    column->addLayout(tiles);
    column->addStretch(1);

    connect(demo, &QPushButton::clicked, this, [this] { state_.loadDemoDataset(); });
    connect(open, &QPushButton::clicked, this, [this] { state_.openFilePanel(SourceSide::sourceA); });
}

// Every pixel of the view is filled on each paint, using the text background colour from the
// view's current palette.
void EmptyStateView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), style::textBackground(palette()));
}

} // namespace tallyfold
