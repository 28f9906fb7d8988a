/*
 * Declares the rail widget that holds the matching-rule controls and the Run button. Each stepper
 * or check box is bound to one member of MatchingRules through a member pointer, so one helper
 * builds every stepper row and one builds every toggle. All of them write through a single
 * templated setter into the shared AppState.
 */
#pragma once

#include "Models/MatchingRules.h"

#include <QWidget>

class QCheckBox;
class QPushButton;

namespace tallyfold {

class AppState;
class RuleStepper;

// The rail's matching rules: the most used rule fields, written into the
// state at every change (they apply from the next run), and the Run button.
class RulesSection : public QWidget {
    Q_OBJECT
  public:
    explicit RulesSection(AppState& state, QWidget* parent = nullptr);

    RuleStepper* dateWindow() const { return dateWindow_; }
    RuleStepper* amountTolerance() const { return amountTolerance_; }
    RuleStepper* maxBatchSize() const { return maxBatchSize_; }
    // The whole row that holds the batch-size stepper, exposed apart from the stepper itself.
    QWidget* maxBatchSizeRow() const { return maxBatchSizeRow_; }
    QCheckBox* feeAdjustment() const { return feeAdjustment_; }
    QCheckBox* batching() const { return batching_; }
    QCheckBox* fuzzyReview() const { return fuzzyReview_; }
    QPushButton* runButton() const { return run_; }

  private:
    using NumberField = int64_t MatchingRules::*;
    using SwitchField = bool MatchingRules::*;

    // The NumberField pointer picks the int64_t rule the stepper edits, so one builder serves all
    // three steppers.
    QWidget* stepperRow(const QString& label, RuleStepper* stepper, NumberField field, bool secondary);
    QCheckBox* toggle(const QString& label, SwitchField field);
    // Templated on the field's type so the same writer takes both the int64_t and the bool member
    // pointers.
    template <class Value> void setRule(Value MatchingRules::*field, Value value);
    void showRules();
    void showRunState();

    // Held by reference, so the state must outlive the section.
    AppState& state_;
    RuleStepper* dateWindow_;
    RuleStepper* amountTolerance_;
    RuleStepper* maxBatchSize_;
    QWidget* maxBatchSizeRow_;
    QCheckBox* feeAdjustment_;
    QCheckBox* batching_;
    QCheckBox* fuzzyReview_;
    QPushButton* run_;
};

} // namespace tallyfold
