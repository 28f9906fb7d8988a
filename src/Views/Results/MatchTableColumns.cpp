/*
 * Defines the results table's columns as a constant array of RowColumn<MatchGroup> entries, one
 * per MatchColumn. Each entry gives a title, three widths, an alignment and a cell look, plus
 * plain functions that turn a MatchGroup into that cell's text, font, tint, foreground or symbol.
 * Every text function takes the currency symbol as its second argument, even where it ignores it,
 * so all columns share one signature. The titles are only marked by QT_TRANSLATE_NOOP in the
 * TableColumns context, so they must be translated with that context wherever they are shown.
 */
#include "Views/Results/MatchTableColumns.h"

#include "Views/Kit/Colours.h"
#include "Views/Kit/MatchPresentation.h"
#include "Views/Kit/TextStyle.h"

namespace tallyfold {
namespace {

using style::TextStyle;
using style::Tint;

// ratioBadge, primaryDate and summary only convert the group's own std::string values.
QString ratioBadge(const MatchGroup& group, std::string_view) {
    return QString::fromStdString(group.ratioBadge());
}

QString primaryDate(const MatchGroup& group, std::string_view) {
    return QString::fromStdString(group.primaryDateString());
}

QString summary(const MatchGroup& group, std::string_view) {
    return QString::fromStdString(group.summaryDescription());
}

// Joins the reasons with a middle dot between them; for example, r1 and r2 give r1 · r2, and no
// reasons give an empty string.
QString joinedReasons(const MatchGroup& group) {
    QString joined;
    for (const std::string& reason : group.reasons) {
        if (!joined.isEmpty()) {
            joined += QStringLiteral(" \u00B7 ");
        }
        joined += QString::fromStdString(reason);
    }
    return joined;
}

QString sourceANet(const MatchGroup& group, std::string_view currencySymbol) {
    return presentation::money(group.totalANetCents, currencySymbol);
}

QString sourceB(const MatchGroup& group, std::string_view currencySymbol) {
    return presentation::money(group.totalBCents, currencySymbol);
}

// No variance reads as a dash in the secondary colour; any other stands out in orange.
QString variance(const MatchGroup& group, std::string_view currencySymbol) {
    // A zero variance shows the table's empty-cell mark instead of an amount.
    return group.varianceCents == 0 ? presentation::emptyCell
                                    : presentation::money(group.varianceCents, currencySymbol, true);
}

QFont varianceFont(const MatchGroup& group) {
    // A non-zero variance is also set in demi-bold, matching its orange tint.
    return group.varianceCents == 0 ? style::font(TextStyle::callout)
                                    : style::font(TextStyle::callout, QFont::DemiBold);
}

Tint varianceTint(const MatchGroup& group) {
    return group.varianceCents == 0 ? Tint::secondary : Tint::orange;
}

// Both the pill's text and its tint come from the group's status, through the presentation
// helpers.
QString statusPill(const MatchGroup& group, std::string_view) {
    return presentation::statusPillText(group);
}

QFont callout(const MatchGroup&) {
    return style::font(TextStyle::callout);
}

QFont captionSemibold(const MatchGroup&) {
    return style::font(TextStyle::caption, QFont::DemiBold);
}

Tint kindTint(const MatchGroup& group) {
    return presentation::kindTint(group.kind);
}

Symbol kindSymbol(const MatchGroup& group) {
    return presentation::kindSymbol(group.kind);
}

Tint statusTint(const MatchGroup& group) {
    return presentation::statusTint(group.status);
}

} // namespace

// constinit forces the array to be initialised at compile time, so it is ready before any other
// static code reads it. Members left out of a designated initialiser keep their defaults; for
// example, the Date column sets no tint or symbol.
constinit const std::array<RowColumn<MatchGroup>, MatchColumn::count> matchTableColumns{{
    {.title = QT_TRANSLATE_NOOP("TableColumns", "Kind"),
     .widths = {54, 62, 72},
     .alignment = Qt::AlignLeft,
     .look = CellLook::symbolAndText,
     .text = ratioBadge,
     .font = captionSemibold,
     .tint = kindTint,
     .symbol = kindSymbol},
    {.title = QT_TRANSLATE_NOOP("TableColumns", "Date"),
     .widths = {86, 94, 110},
     .alignment = Qt::AlignLeft,
     .text = primaryDate,
     .font = callout},
    {.title = QT_TRANSLATE_NOOP("TableColumns", "Description"),
     .widths = {180, 260, 0},
     .alignment = Qt::AlignLeft,
     .look = CellLook::twoLines,
     .hasToolTip = true,
     .text = summary,
     .font = callout,
     .secondaryText = joinedReasons},
    {.title = QT_TRANSLATE_NOOP("TableColumns", "Source A (Net)"),
     .widths = {92, 108, 130},
     .alignment = Qt::AlignRight,
     .showsAmount = true,
     .text = sourceANet,
     .font = callout},
    {.title = QT_TRANSLATE_NOOP("TableColumns", "Source B"),
     .widths = {92, 108, 130},
     .alignment = Qt::AlignRight,
     .showsAmount = true,
     .text = sourceB,
     .font = callout},
    {.title = QT_TRANSLATE_NOOP("TableColumns", "Variance"),
     .widths = {72, 86, 105},
     .alignment = Qt::AlignRight,
     .showsAmount = true,
     .text = variance,
     .font = varianceFont,
     .foreground = varianceTint},
    {.title = QT_TRANSLATE_NOOP("TableColumns", "Status"),
     .widths = {84, 96, 115},
     .alignment = Qt::AlignLeft,
     .look = CellLook::pill,
     .text = statusPill,
     .font = callout,
     .tint = statusTint},
}};

} // namespace tallyfold
