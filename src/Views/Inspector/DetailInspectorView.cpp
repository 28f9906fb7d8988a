/*
 * Builds the pane that inspects the selected match group. A stacked widget switches between a
 * placeholder and a scroll area. Whenever AppState reports a new selection, a new result or a new
 * currency symbol, the scroll area's content is rebuilt whole from the selected group. Free
 * helpers build rows, columns, reason chips and record cards, and the member builders compose them
 * into the header, cents breakdown, signals, row lists and review buttons. The buttons carry the
 * group's id back to AppState's approve, reject and unlink calls.
 */
#include "Views/Inspector/DetailInspectorView.h"

#include "App/AppState.h"
#include "Views/Inspector/AdaptiveGridLayout.h"
#include "Views/Kit/ButtonRole.h"
#include "Views/Kit/Card.h"
#include "Views/Kit/Divider.h"
#include "Views/Kit/ElidedLabel.h"
#include "Views/Kit/Label.h"
#include "Views/Kit/MatchPresentation.h"
#include "Views/Kit/Painting.h"
#include "Views/Kit/Pill.h"
#include "Views/Kit/Placeholder.h"
#include "Views/Kit/SymbolIcons.h"
#include "Views/Kit/TintedSymbols.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tallyfold {
namespace {

using style::Label;
using style::TextStyle;
using style::Tint;

// Leading widgets pack to the left, and the stretch pushes the optional trailing widget to the
// right edge.
QWidget* row(std::initializer_list<QWidget*> leading, QWidget* trailing, int spacing = 6) {
    auto* widget = new QWidget;
    auto* layout = new QHBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    for (QWidget* item : leading) {
        layout->addWidget(item);
    }
    layout->addStretch(1);
    if (trailing != nullptr) {
        layout->addWidget(trailing);
    }
    return widget;
}

// Installs a vertical layout on `widget` and returns it for the caller to fill.
QVBoxLayout* column(QWidget* widget, int spacing, int margin = 0) {
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(spacing);
    return layout;
}

// One match signal: its text on a faint rounded field, wrapping within its column.
class ReasonChip : public QLabel {
  public:
    // Word wrap makes the label report a height for its width, which AdaptiveGridLayout uses to
    // size rows. The margins keep the text inside the rounded field.
    explicit ReasonChip(const QString& reason) : QLabel(reason) {
        setObjectName(QStringLiteral("reasonChip"));
        setFont(style::font(TextStyle::caption2, QFont::Medium));
        setWordWrap(true);
        setContentsMargins(8, 3, 8, 3);
        setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }

  protected:
    // The field is painted first and the painter is ended before QLabel paints, because QLabel
    // opens its own painter on the same widget.
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        style::paintRoundedRect(painter, rect(), 5,
                                style::withOpacity(style::color(Tint::primary, palette()), 0.06),
                                Qt::transparent);
        painter.end();
        QLabel::paintEvent(event);
    }
};

// The kind's symbol in its colour beside its title.
QWidget* kindLabel(MatchKind kind) {
    auto* title = new Label(presentation::text(rawValue(kind)), TextStyle::headline);
    title->setObjectName(QStringLiteral("kindTitle"));
    // The symbol is sized to the title font's line height, so it lines up with the title text.
    auto* symbol = new style::SymbolLabel(presentation::kindSymbol(kind),
                                          QFontMetrics(title->font()).height(), presentation::kindTint(kind));
    symbol->setObjectName(QStringLiteral("kindSymbol"));
    return row({symbol, title}, nullptr, 5);
}

// Bold lines are totals and secondary-tinted lines are adjustments. The line's object name is its
// label text, so each line can be found by name.
QWidget* breakdownRow(const QString& label, int64_t cents, bool isBold, bool isSecondary,
                      const std::string& currencySymbol) {
    const Tint tint = isSecondary ? Tint::secondary : Tint::primary;
    auto* title = new Label(
        label, isBold ? style::font(TextStyle::callout, QFont::Medium) : style::font(TextStyle::caption),
        tint);
    auto* amount = new Label(
        presentation::money(cents, currencySymbol),
        isBold ? style::font(TextStyle::callout, QFont::DemiBold) : style::font(TextStyle::caption), tint);
    amount->setObjectName(QStringLiteral("amount"));
    QWidget* line = row({title}, amount);
    line->setObjectName(label);
    return line;
}

// The first line shows the row position and net amount. The description, the reference and the fee
// appear only when present.
QWidget* recordCard(const TransactionRecord& record, const std::string& currencySymbol) {
    auto* card = new style::Card(6, style::Card::Fill::control, 0);
    card->setObjectName(QStringLiteral("recordCard"));
    QVBoxLayout* lines = column(card, 3, 8);
    auto* position = new Label(DetailInspectorView::tr("Row #%1 \u00B7 %2")
                                   .arg(record.rowIndex)
                                   .arg(presentation::text(record.dateString)),
                               TextStyle::caption2, Tint::secondary);
    position->setObjectName(QStringLiteral("position"));
    auto* net = new Label(presentation::money(record.netAmountCents, currencySymbol),
                          style::font(TextStyle::caption, QFont::DemiBold), Tint::primary);
    net->setObjectName(QStringLiteral("net"));
    lines->addWidget(row({position}, net));
    // An empty description adds no line at all.
    if (!record.description.empty()) {
        auto* description = new ElidedLabel(style::font(TextStyle::caption), Tint::primary, Qt::ElideRight);
        description->setObjectName(QStringLiteral("description"));
        description->setMaximumLines(2);
        description->setFullText(presentation::text(record.description));
        lines->addWidget(description);
    }
    std::vector<QWidget*> details;
    if (!record.reference.empty()) {
        // Processor ids run long: shortened in the middle, the pane keeps its width.
        auto* reference =
            new ElidedLabel(style::monospacedFont(TextStyle::caption2), Tint::secondary, Qt::ElideMiddle);
        reference->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        reference->setFullText(DetailInspectorView::tr("Ref: %1").arg(presentation::text(record.reference)));
        reference->setObjectName(QStringLiteral("reference"));
        details.push_back(reference);
    }
    // A zero fee is left out of the details line.
    if (record.feeCents != 0) {
        auto* fee = new Label(
            DetailInspectorView::tr("Fee: %1").arg(presentation::money(record.feeCents, currencySymbol)),
            TextStyle::caption2, Tint::secondary);
        fee->setObjectName(QStringLiteral("fee"));
        details.push_back(fee);
    }
    // The details line is added only when the reference or the fee was shown.
    if (!details.empty()) {
        auto* line = new QWidget;
        auto* layout = new QHBoxLayout(line);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(8);
        for (QWidget* detail : details) {
            layout->addWidget(detail);
        }
        layout->addStretch(1);
        lines->addWidget(line);
    }
    return card;
}

} // namespace

// The placeholder is added to the stack first and the scroller second. The content follows the
// viewport's width, and horizontal scrolling is off, so long text wraps or elides. The vertical
// bar is always shown, so the content width does not change when content grows taller than the
// pane.
DetailInspectorView::DetailInspectorView(AppState& state, QWidget* parent)
    : QWidget(parent), state_(state), stack_(new QStackedWidget(this)),
      placeholder_(new Placeholder(Symbol::sidebarRight, tr("Select a Match Group"))),
      scroller_(new QScrollArea) {
    placeholder_->setDescription(tr(
        "Inspect exact integer-cents totals, fee adjustments, reason chips, and approve or unlink matches."));
    scroller_->setWidgetResizable(true);
    scroller_->setFrameShape(QFrame::NoFrame);
    scroller_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    stack_->addWidget(placeholder_);
    stack_->addWidget(scroller_);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(stack_);

    // All three signals lead to a full rebuild; the call at the end shows the state as it stands
    // at construction.
    connect(&state_, &AppState::selectedMatchIDChanged, this, &DetailInspectorView::rebuild);
    connect(&state_, &AppState::resultChanged, this, &DetailInspectorView::rebuild);
    connect(&state_, &AppState::currencySymbolChanged, this, &DetailInspectorView::rebuild);
    rebuild();
}

// With no selection, the old content is taken out and deleted, and details_ is cleared so
// details() returns null.
void DetailInspectorView::rebuild() {
    const MatchGroup* selected = state_.selectedMatch();
    if (selected == nullptr) {
        stack_->setCurrentWidget(placeholder_);
        delete scroller_->takeWidget();
        details_ = nullptr;
        return;
    }
    // A copy: the buttons keep the id of the group that was on screen.
    const MatchGroup group = *selected;
    // The new content is built in full before the old content is swapped out.
    auto* details = new QWidget;
    details->setBackgroundRole(QPalette::Window);
    QVBoxLayout* items = column(details, 14, 14);
    items->addWidget(headerSection(group));
    items->addWidget(style::makeDivider(style::DividerTone::mid));
    items->addWidget(centsBreakdownCard(group));
    items->addWidget(reasonChipsSection(group));
    items->addWidget(style::makeDivider(style::DividerTone::mid));
    items->addWidget(rowsListSection(tr("Source A Rows (%1)").arg(group.sourceARows.size()),
                                     group.sourceARows, Tint::teal));
    items->addWidget(rowsListSection(tr("Source B Rows (%1)").arg(group.sourceBRows.size()),
                                     group.sourceBRows, Tint::blue));
    items->addWidget(style::makeDivider(style::DividerTone::mid));
    items->addWidget(actionButtons(group));
    items->addStretch(1);
    // takeWidget hands back the previous content, which is deleted here before the new content
    // goes in.
    delete scroller_->takeWidget();
    scroller_->setWidget(details);
    details_ = details;
    stack_->setCurrentWidget(scroller_);
}

// The top line holds the kind label with the confidence pill at the right, then the wrapped
// summary, then the facts line.
QWidget* DetailInspectorView::headerSection(const MatchGroup& group) {
    auto* header = new QWidget;
    QVBoxLayout* lines = column(header, 6);
    auto* pill =
        new style::Pill(tr("%1% conf.").arg(presentation::confidencePercent(group.confidence)), Tint::accent);
    pill->setFont(TextStyle::caption, QFont::DemiBold);
    pill->setObjectName(QStringLiteral("confidencePill"));
    lines->addWidget(row({kindLabel(group.kind)}, pill));

    auto* summary =
        new Label(QString::fromStdString(group.summaryDescription()), TextStyle::callout, Tint::secondary);
    summary->setObjectName(QStringLiteral("summary"));
    summary->setWordWrap(true);
    lines->addWidget(summary);

    std::vector<QWidget*> facts;
    // Exactly five strings go in here (ratio, dot, date spread, dot, status), so indexes 0 to 4
    // below are valid.
    for (const QString& fact : {tr("Ratio: %1").arg(QString::fromStdString(group.ratioBadge())),
                                QStringLiteral("\u00B7"), tr("Date spread: %1d").arg(group.dateSpreadDays),
                                QStringLiteral("\u00B7"), presentation::text(rawValue(group.status))}) {
        facts.push_back(new Label(fact, TextStyle::caption2, Tint::secondary));
    }
    QWidget* factLine = row({facts[0], facts[1], facts[2], facts[3], facts[4]}, nullptr, 10);
    factLine->setObjectName(QStringLiteral("statusLine"));
    lines->addWidget(factLine);
    return header;
}

// The card lists gross, the fees (negated, and shown only when nonzero), net, the settled amount,
// and the variance both formatted and as raw cents.
QWidget* DetailInspectorView::centsBreakdownCard(const MatchGroup& group) {
    const std::string& symbol = state_.currencySymbol();
    auto* card = new style::Card(8, style::Card::Fill::control, 0);
    card->setObjectName(QStringLiteral("centsBreakdown"));
    QVBoxLayout* rows = column(card, 6, 12);
    rows->addWidget(breakdownRow(tr("Source A Gross"), group.totalAGrossCents, false, false, symbol));
    if (group.totalFeesCents != 0) {
        // The fee total is a sum of magnitudes, never negative, so its negation is in range.
        rows->addWidget(breakdownRow(tr("Processing Fees"), -group.totalFeesCents, false, true, symbol));
    }
    rows->addWidget(breakdownRow(tr("Source A Net"), group.totalANetCents, true, false, symbol));
    rows->addWidget(style::makeDivider(style::DividerTone::mid));
    rows->addWidget(breakdownRow(tr("Source B Settled"), group.totalBCents, true, false, symbol));
    rows->addWidget(style::makeDivider(style::DividerTone::mid));

    auto* varianceAmount = new Label(presentation::money(group.varianceCents, symbol, true),
                                     style::font(TextStyle::callout, QFont::Bold),
                                     group.varianceCents == 0 ? Tint::teal : Tint::orange);
    varianceAmount->setObjectName(QStringLiteral("varianceAmount"));
    rows->addWidget(row(
        {new Label(tr("Exact Variance"), style::font(TextStyle::callout, QFont::DemiBold), Tint::primary)},
        varianceAmount));
    auto* rawDelta =
        new Label(QStringLiteral("%1\u00A2").arg(group.varianceCents), TextStyle::caption2, Tint::tertiary);
    rawDelta->setObjectName(QStringLiteral("rawDelta"));
    rows->addWidget(
        row({new Label(tr("Raw Integer Cents Delta"), TextStyle::caption2, Tint::tertiary)}, rawDelta));
    return card;
}

QWidget* DetailInspectorView::reasonChipsSection(const MatchGroup& group) {
    auto* section = new QWidget;
    QVBoxLayout* items = column(section, 6);
    items->addWidget(
        new Label(tr("Match Signals"), style::font(TextStyle::caption, QFont::DemiBold), Tint::secondary));
    // With no reasons, the section shows its heading alone.
    if (!group.reasons.empty()) {
        auto* grid = new QWidget;
        // The layout is parented to the grid by its constructor. Content 260 wide gives
        // (266)/(101), which is 2 chip columns.
        auto* layout = new AdaptiveGridLayout(95, 6, 6, grid);
        for (const std::string& reason : group.reasons) {
            layout->addWidget(new ReasonChip(QString::fromStdString(reason)));
        }
        items->addWidget(grid);
    }
    return section;
}

// One card per record under a heading in the side's tint; an empty list shows the heading alone.
QWidget* DetailInspectorView::rowsListSection(const QString& title,
                                              const std::vector<TransactionRecord>& rows, Tint tint) {
    auto* section = new QWidget;
    QVBoxLayout* items = column(section, 6);
    items->addWidget(new Label(title, style::font(TextStyle::caption, QFont::DemiBold), tint));
    for (const TransactionRecord& record : rows) {
        items->addWidget(recordCard(record, state_.currencySymbol()));
    }
    return section;
}

// A pending group gets Approve and Reject buttons; every other status gets a single Unlink button.
QWidget* DetailInspectorView::actionButtons(const MatchGroup& group) {
    auto* buttons = new QWidget;
    auto* layout = new QHBoxLayout(buttons);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    const Uuid id = group.id;
    // The lambda captures the layout by reference, which holds because it is only called inside
    // this function. Expanding with stretch 1 splits the width equally between the buttons.
    const auto add = [&](QPushButton* button, const char* name, Symbol symbol, const QString& help) {
        button->setObjectName(QLatin1String(name));
        button->setIcon(icons::icon(symbol));
        button->setToolTip(help);
        button->setAccessibleName(button->text());
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        layout->addWidget(button, 1);
    };
    if (group.status == MatchStatus::pendingReview) {
        auto* approve = new QPushButton(tr("Approve"));
        style::setRole(*approve, style::ButtonRole::prominent);
        add(approve, "approveButton", Symbol::checkmarkCircleFill,
            tr("Approve this fuzzy candidate as a confirmed match"));
        // The lambdas capture the id by value, not the group, so they stay valid after the content
        // is rebuilt.
        connect(approve, &QPushButton::clicked, this, [this, id] { state_.approveMatch(id); });
        auto* reject = new QPushButton(tr("Reject"));
        style::setRole(*reject, style::ButtonRole::destructive);
        add(reject, "rejectButton", Symbol::xmarkCircle,
            tr("Reject and return both sides to Unmatched queues"));
        connect(reject, &QPushButton::clicked, this, [this, id] { state_.rejectMatch(id); });
        return buttons;
    }
    // The platform's own notation for the undo shortcut, such as "Ctrl+Z", goes into the tooltip.
    const QString undoKeys = QKeySequence(QKeySequence::Undo).toString(QKeySequence::NativeText);
    auto* unlink = new QPushButton(tr("Unlink Match Group"));
    style::setRole(*unlink, style::ButtonRole::destructive);
    add(unlink, "unlinkButton", Symbol::xmarkCircle,
        tr("Break this link and move rows back to Unmatched A & B (%1 to undo)").arg(undoKeys));
    connect(unlink, &QPushButton::clicked, this, [this, id] { state_.unlinkMatch(id); });
    return buttons;
}

} // namespace tallyfold
