/*
 * Computes and shows the six summary figures of the current result. kpiTiles does the arithmetic:
 * countGroups makes one pass over the match groups and one over each unmatched list, then kpiTiles
 * turns the counts into title, value, subtitle and tint, writing decimals through fixed so no
 * locale leaks in. The strip builds its six cards once. refresh rewrites their labels from
 * kpiTiles whenever the result or the currency symbol changes, and shown reads back what the
 * labels display. The strip is a scroll area with both bars hidden; its wheel handler turns any
 * wheel movement into sideways scrolling.
 */
#include "Views/Window/KPISummaryStrip.h"

#include "App/AppState.h"
#include "Models/CentsFormatter.h"
#include "Models/ReconciliationResult.h"
#include "Models/SaturatingMath.h"
#include "Views/Kit/Card.h"
#include "Views/Kit/TextStyle.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <charconv>

namespace tallyfold {
namespace {

using style::Tint;

// printf's "%.Nf" without the process locale: a German desktop still reads
// "85.0", never "85,0".
QString fixed(double value, int decimals) {
    char buffer[64];
    // Only the bytes to_chars wrote, up to end.ptr, are used, so no terminator is needed;
    // fixed(85.0, 1) gives "85.0".
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return QString::fromLatin1(buffer, static_cast<int>(end.ptr - buffer));
}

QString count(std::size_t n) {
    // The cast selects a QString::number overload that takes std::size_t counts whole.
    return QString::number(static_cast<qulonglong>(n));
}

// The row of tiles on the control background at 60 % over the window's,
// mixed here since nothing below a scroll area's content is drawn to blend with.
class TileRow : public QWidget {
  protected:
    void paintEvent(QPaintEvent*) override {
        const QColor over = style::controlBackground(palette());
        const QColor under = style::windowBackground(palette());
        // Each channel is 60 % of the control colour plus 40 % of the window colour, so 1.0 over
        // 0.5 gives 0.8. Alpha is not mixed, and fromRgbF leaves the result opaque.
        const auto mix = [](float a, float b) {
            return 0.6f * a + 0.4f * b;
        };
        QPainter painter(this);
        painter.fillRect(rect(),
                         QColor::fromRgbF(mix(over.redF(), under.redF()), mix(over.greenF(), under.greenF()),
                                          mix(over.blueF(), under.blueF())));
    }
};

} // namespace

namespace {

// The strip's figures in one pass over the groups: a million-row result has
// some 700,000 of them, the strip redraws on every edit, and each pass over
// them costs the window about 10 ms.
struct GroupCounts {
    int64_t matchedRows = 0; // in groups that are not rejected, both sides
    std::size_t exact = 0;   // exact 1:1 and manual links
    std::size_t batched = 0;
    std::size_t fuzzy = 0;
    int64_t pending = 0;
    int64_t totalANet = 0; // every Source A row's net amount, grouped or not
    int64_t totalB = 0;
};

GroupCounts countGroups(const ReconciliationResult& result) {
    GroupCounts counts;
    for (const MatchGroup& group : result.matches) {
        // A group's amounts go into the totals whatever its status. Only the matched-row count
        // leaves out rejected groups.
        counts.totalANet = addSaturating(counts.totalANet, group.totalANetCents);
        counts.totalB = addSaturating(counts.totalB, group.totalBCents);
        if (group.status != MatchStatus::rejected) {
            counts.matchedRows += static_cast<int64_t>(group.sourceARows.size() + group.sourceBRows.size());
        }
        switch (group.kind) {
        case MatchKind::exactOneToOne:
        case MatchKind::manual:
            ++counts.exact;
            break;
        case MatchKind::batchedOneToN:
            ++counts.batched;
            break;
        case MatchKind::fuzzyCandidate:
            ++counts.fuzzy;
            // Only fuzzy groups can add to pending, one each while the group awaits review.
            counts.pending += group.status == MatchStatus::pendingReview ? 1 : 0;
            break;
        }
    }
    // Unmatched A rows add their net amount and unmatched B rows their plain amount, the same two
    // figures a group carries in totalANetCents and totalBCents.
    for (const TransactionRecord& row : result.unmatchedA) {
        counts.totalANet = addSaturating(counts.totalANet, row.netAmountCents);
    }
    for (const TransactionRecord& row : result.unmatchedB) {
        counts.totalB = addSaturating(counts.totalB, row.amountCents);
    }
    return counts;
}

} // namespace

std::array<KPITile, 6> kpiTiles(const ReconciliationResult& result, std::string_view currencySymbol) {
    const GroupCounts counts = countGroups(result);
    const int64_t rows = addSaturating(result.sourceARowCount, result.sourceBRowCount);
    // The rate divides the matched rows of both sides by all rows of both sides, with at least 1
    // as the divisor, so an empty result reads 0.0% rather than dividing by zero. Example: 170
    // matched of 200 rows gives 0.85, "85.0%", teal.
    const double rate =
        static_cast<double>(counts.matchedRows) / static_cast<double>(std::max<int64_t>(rows, 1));
    const std::size_t unmatchedA = result.unmatchedA.size();
    const std::size_t unmatchedB = result.unmatchedB.size();
    const int64_t totalA = counts.totalANet;
    const int64_t totalB = counts.totalB;
    // refresh pairs figures[i] with tiles_[i], so this order is the order on screen. Net variance
    // is Source A's net total minus Source B's total, teal only when the two are equal.
    return {{
        {QObject::tr("Match Rate"), fixed(rate * 100, 1) + QLatin1Char('%'),
         QString::number(counts.matchedRows) + QObject::tr(" of ") + QString::number(rows) +
             QObject::tr(" rows"),
         // The threshold applies to the fraction: 0.8499 reads 85.0% and is orange.
         rate >= 0.85 ? Tint::teal : Tint::orange},
        {QObject::tr("1:1 Exact"), count(counts.exact), QObject::tr("Matched pairs"), Tint::green},
        {QObject::tr("1:N Batched"), count(counts.batched), QObject::tr("Subset-sum payouts"), Tint::blue},
        {QObject::tr("Fuzzy Review"), count(counts.fuzzy),
         QString::number(counts.pending) + QObject::tr(" pending"),
         counts.pending >= 1 ? Tint::orange : Tint::secondary},
        {QObject::tr("Unmatched A / B"), count(unmatchedA) + QStringLiteral(" / ") + count(unmatchedB),
         QObject::tr("Exceptions"), unmatchedA > 0 || unmatchedB > 0 ? Tint::red : Tint::teal},
        {QObject::tr("Net Variance"),
         QString::fromStdString(CentsFormatter::format(subSaturating(totalA, totalB), currencySymbol, true)),
         fixed(result.durationMs, 0) + QObject::tr(" ms \u00b7 0-drift cents"),
         totalA == totalB ? Tint::teal : Tint::primary},
    }};
}

KPISummaryStrip::KPISummaryStrip(AppState& state, QWidget* parent) : QScrollArea(parent), state_(state) {
    setObjectName(QStringLiteral("kpiStrip"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    // The row has no parent until setWidget hands it to the scroll area.
    auto* row = new TileRow;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(14, 10, 14, 10);
    layout->setSpacing(10);
    for (TileLabels& tile : tiles_) {
        auto* card = new style::Card(8, style::Card::Fill::window, 0.08, row);
        auto* column = new QVBoxLayout(card);
        column->setContentsMargins(12, 8, 12, 8);
        column->setSpacing(3);
        tile.card = card;
        tile.title = new style::Label({}, style::font(style::TextStyle::caption2, QFont::DemiBold),
                                      Tint::secondary, card);
        tile.value =
            new style::Label({}, style::font(style::TextStyle::title3, QFont::Bold), Tint::primary, card);
        tile.subtitle = new style::Label({}, style::TextStyle::caption2, Tint::secondary, card);
        for (style::Label* label : {tile.title, tile.value, tile.subtitle}) {
            column->addWidget(label, 0, Qt::AlignLeft);
        }
        // With a minimum width the cards stop shrinking, so a narrow window scrolls the row
        // instead.
        card->setMinimumWidth(132);
        layout->addWidget(card, 0, Qt::AlignVCenter);
    }
    layout->addStretch(1);
    setWidget(row);

    connect(&state_, &AppState::resultChanged, this, &KPISummaryStrip::refresh);
    connect(&state_, &AppState::currencySymbolChanged, this, &KPISummaryStrip::refresh);
    refresh();
}

void KPISummaryStrip::refresh() {
    // With no result the labels keep what they last showed, which is empty text before the first
    // result.
    if (!state_.result()) {
        return;
    }
    const auto figures = kpiTiles(*state_.result(), state_.currencySymbol());
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
        // The title is shown in capitals, but the accessible name below uses the original case.
        tiles_[i].title->setText(figures[i].title.toUpper());
        tiles_[i].value->setText(figures[i].value);
        tiles_[i].value->setTint(figures[i].tint);
        tiles_[i].subtitle->setText(figures[i].subtitle);
        tiles_[i].card->setAccessibleName(figures[i].title + QStringLiteral(": ") + figures[i].value +
                                          QStringLiteral(", ") + figures[i].subtitle);
    }
    // The strip's vertical size policy is fixed and its bars are hidden, so its height is reset to
    // the row's size hint for the new texts.
    setFixedHeight(widget()->sizeHint().height());
}

// Titles come back in the capitals the labels show, and each tint is read from the value label.
std::array<KPITile, 6> KPISummaryStrip::shown() const {
    std::array<KPITile, 6> out;
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
        out[i] = {tiles_[i].title->text(), tiles_[i].value->text(), tiles_[i].subtitle->text(),
                  tiles_[i].value->tint()};
    }
    return out;
}

void KPISummaryStrip::wheelEvent(QWheelEvent* event) {
    // No vertical room to scroll: a plain wheel moves the row sideways.
    const QPoint delta = event->angleDelta();
    QScrollBar* bar = horizontalScrollBar();
    // The horizontal delta is used when there is one, else the vertical one, halved: one standard
    // notch of 120 moves the row 60 pixels, and a wheel turned up moves it left.
    bar->setValue(bar->value() - (delta.x() != 0 ? delta.x() : delta.y()) / 2);
    event->accept();
}

} // namespace tallyfold
