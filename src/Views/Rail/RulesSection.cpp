/*
 * Builds the matching-rules panel: three steppers and three check boxes, each bound to one
 * MatchingRules field, plus the run button. Edits go out through setRule, which copies AppState's
 * rules, changes one field and writes the whole struct back. rulesChanged brings every control
 * back in line through showRules, which also hides the batch-size row unless 1:N batching is on.
 * The run button is enabled only while both sources are loaded and no work is running.
 */
#include "Views/Rail/RulesSection.h"

#include "App/AppState.h"
#include "Models/CentsFormatter.h"
#include "Views/Kit/ButtonRole.h"
#include "Views/Kit/Colours.h"
#include "Views/Kit/Label.h"
#include "Views/Kit/SymbolIcons.h"
#include "Views/Kit/SymbolLabel.h"
#include "Views/Kit/TextStyle.h"
#include "Views/Rail/RuleStepper.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QPushButton>
#include <QVBoxLayout>

namespace tallyfold {

// Stepper ranges: date window 0 to 5 days by 1, amount tolerance 0 to 500 cents by 5, batch size 2
// to 10 rows by 1. For example, a date window of 3 reads "±3d".
RulesSection::RulesSection(AppState& state, QWidget* parent)
    : QWidget(parent), state_(state),
      dateWindow_(
          new RuleStepper([](int64_t days) { return QStringLiteral("\u00B1%1d").arg(days); }, {0, 5, 1})),
      amountTolerance_(new RuleStepper(
          [&state](int64_t cents) {
              // The currency symbol is read on each call, so refreshText after a currency change
              // shows the new symbol.
              return QString::fromStdString(CentsFormatter::format(cents, state.currencySymbol()));
          },
          {0, 500, 5})),
      maxBatchSize_(new RuleStepper([](int64_t rows) { return tr("%1 rows").arg(rows); }, {2, 10, 1})),
      run_(new QPushButton(tr("Run Reconciliation"))) {
    auto* heading = new QHBoxLayout;
    heading->setSpacing(6);
    heading->addWidget(new style::SymbolLabel(Symbol::sliderHorizontal3, 14, style::Tint::secondary));
    heading->addWidget(new style::Label(tr("Matching Rules"),
                                        style::font(style::TextStyle::caption, QFont::DemiBold),
                                        style::Tint::secondary));
    heading->addStretch(1);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addLayout(heading);
    column->addWidget(stepperRow(tr("Date Window"), dateWindow_, &MatchingRules::dateToleranceDays, false));
    column->addWidget(
        stepperRow(tr("Amount Tol."), amountTolerance_, &MatchingRules::amountToleranceCents, false));
    // The toggles are made here rather than in the initialiser list; showRules depends on these
    // members, so they must exist before it first runs.
    feeAdjustment_ = toggle(tr("Net of Processing Fees"), &MatchingRules::includeFeeAdjustment);
    column->addWidget(feeAdjustment_);
    batching_ = toggle(tr("1:N Subset-Sum Batching"), &MatchingRules::enableOneToNBatching);
    column->addWidget(batching_);
    maxBatchSizeRow_ = stepperRow(tr("Max Batch Size"), maxBatchSize_, &MatchingRules::maxBatchSize, true);
    column->addWidget(maxBatchSizeRow_);
    fuzzyReview_ = toggle(tr("Fuzzy Review Queue"), &MatchingRules::enableFuzzyReview);
    column->addWidget(fuzzyReview_);

    // The keys are the menu command's; the button has none of its own.
    run_->setToolTip(tr("Re-run reconciliation with current mappings and rules (%1)")
                         .arg(QKeySequence(Qt::CTRL | Qt::Key_R).toString(QKeySequence::NativeText)));
    run_->setAccessibleName(run_->text());
    // The button takes the prominent role, the panel's main action.
    style::setRole(*run_, style::ButtonRole::prominent);
    run_->setIcon(icons::icon(Symbol::playFill));
    run_->setIconSize(QSize(14, 14));
    run_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    column->addWidget(run_);

    // The click only asks AppState to run; whether the button is enabled is decided in
    // showRunState.
    connect(run_, &QPushButton::clicked, this, [this] { state_.runReconciliation(); });
    connect(&state_, &AppState::rulesChanged, this, &RulesSection::showRules);
    // Only the amount text depends on the currency, so only that stepper is redrawn.
    connect(&state_, &AppState::currencySymbolChanged, amountTolerance_, &RuleStepper::refreshText);
    connect(&state_, &AppState::tableAChanged, this, &RulesSection::showRunState);
    connect(&state_, &AppState::tableBChanged, this, &RulesSection::showRunState);
    connect(&state_, &AppState::isWorkingChanged, this, &RulesSection::showRunState);
    // Run once so the controls and the button match the state at construction.
    showRules();
    showRunState();
}

QWidget* RulesSection::stepperRow(const QString& label, RuleStepper* stepper, NumberField field,
                                  bool secondary) {
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(6);
    line->addWidget(new style::Label(label, style::TextStyle::caption,
                                     secondary ? style::Tint::secondary : style::Tint::primary));
    line->addStretch(1);
    line->addWidget(stepper);
    stepper->setTextFont(style::monospacedFont(style::TextStyle::caption));
    stepper->setAccessibleDescription(label); // its name is the value it shows
    // The field pointer is captured by value, so each row writes its own rule.
    connect(stepper, &RuleStepper::stepped, this, [this, field](int64_t value) { setRule(field, value); });
    return row;
}

QCheckBox* RulesSection::toggle(const QString& label, SwitchField field) {
    auto* box = new QCheckBox(label);
    box->setFont(style::font(style::TextStyle::caption));
    // clicked fires only on user clicks, not on setChecked, so showRules never writes the rules
    // back.
    connect(box, &QCheckBox::clicked, this, [this, field](bool on) { setRule(field, on); });
    return box;
}

// One template serves both the integer and the boolean fields. The copy keeps every other rule as
// it is.
template <class Value> void RulesSection::setRule(Value MatchingRules::*field, Value value) {
    MatchingRules rules = state_.rules();
    rules.*field = value;
    state_.setRules(rules);
}

void RulesSection::showRules() {
    const MatchingRules& rules = state_.rules();
    dateWindow_->setValue(rules.dateToleranceDays);
    amountTolerance_->setValue(rules.amountToleranceCents);
    maxBatchSize_->setValue(rules.maxBatchSize);
    feeAdjustment_->setChecked(rules.includeFeeAdjustment);
    batching_->setChecked(rules.enableOneToNBatching);
    fuzzyReview_->setChecked(rules.enableFuzzyReview);
    // Max batch size applies only to 1:N batching, so its row hides while batching is off.
    maxBatchSizeRow_->setVisible(rules.enableOneToNBatching);
}

void RulesSection::showRunState() {
    // Both loaded sources are needed to run, and a run already in progress blocks another.
    run_->setEnabled(state_.hasBothSources() && !state_.isWorking());
}

} // namespace tallyfold
