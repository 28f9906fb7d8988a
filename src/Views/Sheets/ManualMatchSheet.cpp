/*
 * Builds the manual-match dialog: two lists of every unmatched row of sides A and B, and a bar
 * with each side's selected count and sum, their variance, and the Cancel and Link buttons. Each
 * side's selection is kept as a set of ids, seeded from the state's selected unmatched ids and
 * updated from the view by takeSelection. After a model reset, showSelection selects the rows with
 * those ids again, and a guard keeps that from being taken as a user's change. showTotals works
 * everything out from the ids against the current result, and linkSelected hands the chosen
 * records to the state and accepts.
 */
#include "Views/Sheets/ManualMatchSheet.h"

#include "App/AppState.h"
#include "Models/SaturatingMath.h"
#include "Views/Kit/ButtonRole.h"
#include "Views/Kit/Card.h"
#include "Views/Kit/Colours.h"
#include "Views/Kit/Label.h"
#include "Views/Kit/MatchPresentation.h"
#include "Views/Kit/SymbolIcons.h"
#include "Views/Kit/TextStyle.h"
#include "Views/Results/RowDelegate.h"
#include "Views/Results/RowTableModel.h"
#include "Views/Sheets/UnmatchedListColumns.h"

#include <QHBoxLayout>
#include <QListView>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace tallyfold {
namespace {

using style::Label;
using style::TextStyle;
using style::Tint;

// A zero-margin vertical layout installed on the widget; the caller adds the children.
QVBoxLayout* stack(QWidget* widget, int spacing) {
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

// One side's list: every unmatched row of the result, whatever the results
// table's search, following the result and the currency symbol.
RowTableModel<TransactionRecord>* makeListModel(const AppState& state, SourceSide side, QObject* parent) {
    // The pointers point into the result's vectors, so they go stale once the result is replaced;
    // the reload on resultChanged takes them afresh. With no result the list is empty.
    const auto everyRow = [side](const AppState& current) {
        std::vector<const TransactionRecord*> rows;
        if (const auto& result = current.result()) {
            for (const TransactionRecord& record :
                 side == SourceSide::sourceA ? result->unmatchedA : result->unmatchedB) {
                rows.push_back(&record);
            }
        }
        return rows;
    };
    auto* model = new RowTableModel<TransactionRecord>(state, unmatchedListColumns(side), everyRow, parent);
    // Loaded here, because the constructor's showSelection and showTotals need rows before any
    // resultChanged arrives.
    model->reload();
    QObject::connect(&state, &AppState::resultChanged, model, &RowTableModel<TransactionRecord>::reload);
    QObject::connect(&state, &AppState::currencySymbolChanged, model,
                     &RowTableModel<TransactionRecord>::refreshAmounts);
    return model;
}

// A caption over a figure, as the bottom bar shows each total.
QWidget* figure(Label* caption, Label* value) {
    auto* widget = new QWidget;
    QVBoxLayout* layout = stack(widget, 2);
    layout->addWidget(caption);
    layout->addWidget(value);
    return widget;
}

} // namespace

ManualMatchSheet::ManualMatchSheet(AppState& state, QWidget* parent)
    : QDialog(parent), state_(state), selectedA_(state.selectedUnmatchedAIDs()),
      selectedB_(state.selectedUnmatchedBIDs()), modelA_(makeListModel(state, SourceSide::sourceA, this)),
      modelB_(makeListModel(state, SourceSide::sourceB, this)) {
    setWindowTitle(tr("Manual Match"));
    setWindowModality(Qt::WindowModal);
    setFixedWidth(720);

    auto* header = new QWidget;
    QVBoxLayout* titles = stack(header, 2);
    titles->addWidget(new Label(tr("Manual Match (1..N \u2194 1..N)"),
                                style::font(TextStyle::title3, QFont::Bold), Tint::primary));
    titles->addWidget(
        new Label(tr("Select one or more rows from Unmatched A and Unmatched B to link them manually."),
                  TextStyle::caption, Tint::secondary));

    auto* split = new QSplitter(Qt::Horizontal);
    split->setChildrenCollapsible(false);
    split->addWidget(buildPane(SourceSide::sourceA));
    split->addWidget(buildPane(SourceSide::sourceB));
    // The lists get a fixed height, and the dialog's own height is fixed later from its size hint.
    split->setFixedHeight(320);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(14);
    layout->addWidget(header);
    layout->addWidget(split);
    layout->addWidget(buildBottomBar());

    for (const SourceSide side : {SourceSide::sourceA, SourceSide::sourceB}) {
        QListView* view = list(side);
        // selectionChanged fires for user clicks and for showSelection's own select alike;
        // takeSelection ignores the latter through showingSelection_.
        connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                [this, side] { takeSelection(side); });
        // A new result replaces the rows; the sheet's own selection carries over by id.
        connect(&model(side), &QAbstractItemModel::modelReset, this, [this, side] { showSelection(side); });
        // Selects the seeded ids on the rows just loaded.
        showSelection(side);
    }
    connect(&state_, &AppState::resultChanged, this, &ManualMatchSheet::showTotals);
    connect(&state_, &AppState::currencySymbolChanged, this, &ManualMatchSheet::showTotals);
    showTotals();
    // Fixed only after showTotals has filled the labels, so the hint covers the real text.
    setFixedHeight(sizeHint().height());
}

QWidget* ManualMatchSheet::buildPane(SourceSide side) {
    const bool isA = side == SourceSide::sourceA;
    auto* pane = new QWidget;
    pane->setMinimumWidth(300);
    QVBoxLayout* layout = stack(pane, 6);
    // The heading's text is set in showTotals, which adds the side's row count.
    auto* heading =
        new Label({}, style::font(TextStyle::caption, QFont::DemiBold), isA ? Tint::teal : Tint::blue);
    (isA ? headingA_ : headingB_) = heading;

    auto* view = new QListView;
    view->setModel(&model(side));
    view->setItemDelegate(new RowDelegate(model(side).columns(), view));
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Uniform item sizes let the list lay out a long list without measuring each row.
    view->setUniformItemSizes(true);
    view->setAlternatingRowColors(false);
    view->setAccessibleName(tr("Unmatched %1").arg(isA ? tr("Source A") : tr("Source B")));
    (isA ? listA_ : listB_) = view;
    layout->addWidget(heading);
    layout->addWidget(view, 1);
    return pane;
}

QWidget* ManualMatchSheet::buildBottomBar() {
    auto* bar = new style::Card(8, style::Card::Fill::control, 0);
    const QFont figureFont = style::font(TextStyle::headline);
    countA_ = new Label({}, TextStyle::caption2, Tint::secondary);
    countB_ = new Label({}, TextStyle::caption2, Tint::secondary);
    sumA_ = new Label({}, figureFont, Tint::primary);
    sumB_ = new Label({}, figureFont, Tint::primary);
    variance_ = new Label({}, figureFont, Tint::teal);
    sumA_->setObjectName(QStringLiteral("sumA"));
    sumB_->setObjectName(QStringLiteral("sumB"));
    variance_->setObjectName(QStringLiteral("variance"));

    cancel_ = new QPushButton(tr("Cancel"));
    cancel_->setAutoDefault(false);
    cancel_->setAccessibleName(cancel_->text());
    link_ = new QPushButton(tr("Link Selected"));
    style::setRole(*link_, style::ButtonRole::prominent);
    link_->setIcon(icons::icon(Symbol::linkCircleFill));
    link_->setDefault(true);
    link_->setAccessibleName(link_->text());
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(link_, &QPushButton::clicked, this, &ManualMatchSheet::linkSelected);

    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(18);
    layout->addWidget(figure(countA_, sumA_));
    layout->addWidget(figure(countB_, sumB_));
    layout->addWidget(figure(new Label(tr("Variance"), TextStyle::caption2, Tint::secondary), variance_));
    layout->addStretch(1);
    layout->addWidget(cancel_);
    layout->addWidget(link_);
    return bar;
}

// Copies the records in the result's order, not the order they were selected. An id no longer in
// the result is dropped, and with no result or no ids the list is empty.
std::vector<TransactionRecord> ManualMatchSheet::chosenRows(SourceSide side) const {
    std::vector<TransactionRecord> chosen;
    const auto& result = state_.result();
    const auto& ids = side == SourceSide::sourceA ? selectedA_ : selectedB_;
    if (!result || ids.empty()) {
        return chosen;
    }
    for (const TransactionRecord& record :
         side == SourceSide::sourceA ? result->unmatchedA : result->unmatchedB) {
        if (ids.contains(record.id)) {
            chosen.push_back(record);
        }
    }
    return chosen;
}

void ManualMatchSheet::showSelection(SourceSide side) {
    const auto& ids = side == SourceSide::sourceA ? selectedA_ : selectedB_;
    const RowTableModel<TransactionRecord>& shown = model(side);
    QItemSelection selection;
    for (const int row : shown.rowsOf(ids)) {
        // Only column 0 is selected, the only column a list view shows.
        selection.select(shown.index(row, 0), shown.index(row, 0));
    }
    showingSelection_ = true;
    // ClearAndSelect replaces the view's selection, so rows whose ids left the result end up
    // unselected while their ids stay in the set.
    list(side)->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    showingSelection_ = false;
}

// Rebuilds the side's id set from whatever the view now has selected, resolving each index to its
// record's id.
void ManualMatchSheet::takeSelection(SourceSide side) {
    if (showingSelection_) {
        return;
    }
    std::unordered_set<Uuid> ids;
    for (const QModelIndex& index : list(side)->selectionModel()->selectedIndexes()) {
        if (const TransactionRecord* record = model(side).rowAt(index.row())) {
            ids.insert(record->id);
        }
    }
    (side == SourceSide::sourceA ? selectedA_ : selectedB_) = std::move(ids);
    showTotals();
}

// Sums of any size saturate at the ends of the 64-bit range instead of overflowing.
void ManualMatchSheet::showTotals() {
    const std::string& symbol = state_.currencySymbol();
    const std::vector<TransactionRecord> chosenA = chosenRows(SourceSide::sourceA);
    const std::vector<TransactionRecord> chosenB = chosenRows(SourceSide::sourceB);
    int64_t sumA = 0;
    // Side A sums net amounts and side B gross amounts: A at a net 98.00 against B at 100.00 gives
    // a variance of -2.00.
    for (const TransactionRecord& record : chosenA) {
        sumA = addSaturating(sumA, record.netAmountCents);
    }
    int64_t sumB = 0;
    for (const TransactionRecord& record : chosenB) {
        sumB = addSaturating(sumB, record.amountCents);
    }
    const int64_t variance = subSaturating(sumA, sumB);

    headingA_->setText(tr("Unmatched Source A (%1)").arg(modelA_->rowCount()));
    headingB_->setText(tr("Unmatched Source B (%1)").arg(modelB_->rowCount()));
    countA_->setText(tr("Selected A (%1)").arg(chosenA.size()));
    countB_->setText(tr("Selected B (%1)").arg(chosenB.size()));
    sumA_->setText(presentation::money(sumA, symbol));
    sumB_->setText(presentation::money(sumB, symbol));
    variance_->setText(presentation::money(variance, symbol, true));
    // A variance of exactly zero is tinted teal and anything else orange.
    variance_->setTint(variance == 0 ? Tint::teal : Tint::orange);
    // Linking needs at least one row chosen on each side.
    link_->setEnabled(!chosenA.empty() && !chosenB.empty());
}

void ManualMatchSheet::linkSelected() {
    // Taken again from the current result, so records that have left it since the last showTotals
    // are not linked.
    const std::vector<TransactionRecord> chosenA = chosenRows(SourceSide::sourceA);
    const std::vector<TransactionRecord> chosenB = chosenRows(SourceSide::sourceB);
    if (chosenA.empty() || chosenB.empty()) {
        return;
    }
    state_.createManualMatch(chosenA, chosenB);
    // Accepts only after the state has been given the match.
    accept();
}

} // namespace tallyfold
