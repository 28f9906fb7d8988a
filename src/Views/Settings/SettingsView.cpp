/*
 * Builds the settings window from one exclusive group of four currency buttons and four steppers,
 * each writing to AppState on user action. A click on a segment sets the state's symbol; a step
 * copies the current rules, changes one field through a pointer to member and stores the whole
 * copy. showCurrency and showRules mirror the state back into the widgets on the state's change
 * signals, so the window also follows changes made elsewhere. Both run once at the end of the
 * constructor, so the window opens on the current values.
 */
#include "Views/Settings/SettingsView.h"

#include "App/AppState.h"
#include "Views/Kit/ButtonRole.h"
#include "Views/Rail/RuleStepper.h"

#include <QAction>
#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tallyfold {
namespace {

struct CurrencySegment {
    const char* title;
    const char* symbol;
};

// The order fixes the button ids 0 to 3 that idClicked reports and the order currencySegment
// exposes; each symbol is UTF-8 and compared against the state's std::string.
const std::array<CurrencySegment, 4> kCurrencies{{
    {"USD ($)", "$"},
    {"EUR (\u20ac)", "\u20ac"},
    {"GBP (\u00a3)", "\u00a3"},
    {"JPY (\u00a5)", "\u00a5"},
}};

// One guardrail: its text, its range and the rules field it edits.
struct Guardrail {
    const char* format; // "%1" stands for the value
    RuleStepper::Range range;
    // A pointer to an int64_t member of MatchingRules, so a single loop and lambda serve every
    // guardrail.
    int64_t MatchingRules::*field;
};

// The entries map by position onto steppers_, so both arrays must keep the same size and order.
const std::array<Guardrail, 4> kGuardrails{{
    {QT_TRANSLATE_NOOP("SettingsView", "Default Date Window: \u00b1%1 days"),
     {0, 5, 1},
     &MatchingRules::dateToleranceDays},
    {QT_TRANSLATE_NOOP("SettingsView", "Max 1:N Batch Size: %1 rows (cap 10)"),
     {2, 10, 1},
     &MatchingRules::maxBatchSize},
    {QT_TRANSLATE_NOOP("SettingsView", "Subset-Sum Per-Target Timeout: %1 ms"),
     {20, 200, 20},
     &MatchingRules::batchTimeoutMs},
    {QT_TRANSLATE_NOOP("SettingsView", "Fuzzy Review Window: \u00b1%1 days"),
     {1, 14, 1},
     &MatchingRules::fuzzyDateWindowDays},
}};

} // namespace

SettingsView::SettingsView(AppState& state, QWidget* parent)
    : QWidget(parent), state_(state), currency_(new QButtonGroup(this)) {
    setObjectName(QStringLiteral("settings"));
    setWindowTitle(tr("Tallyfold Settings"));
    setFixedSize(480, 340);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(16);

    auto* display = new QGroupBox(tr("Display"), this);
    auto* displayForm = new QFormLayout(display);
    auto* segments = new QWidget(display);
    auto* segmentRow = new QHBoxLayout(segments);
    segmentRow->setContentsMargins(0, 0, 0, 0);
    segmentRow->setSpacing(0);
    // Exclusive, so checking one segment unchecks the others.
    currency_->setExclusive(true);
    for (std::size_t i = 0; i < kCurrencies.size(); ++i) {
        auto* segment = new QPushButton(QString::fromUtf8(kCurrencies[i].title), segments);
        segment->setCheckable(true);
        segment->setAutoDefault(false);
        style::setRole(*segment, style::ButtonRole::segment);
        segment->setAccessibleName(segment->text());
        currency_->addButton(segment, static_cast<int>(i));
        segmentRow->addWidget(segment);
    }
    auto* currencyLabel = new QLabel(tr("Currency Symbol"), display);
    currencyLabel->setBuddy(currency_->button(0));
    segments->setAccessibleName(currencyLabel->text());
    displayForm->addRow(currencyLabel, segments);
    column->addWidget(display);

    auto* guardrails = new QGroupBox(tr("Default Engine Guardrails"), this);
    auto* guardrailColumn = new QVBoxLayout(guardrails);
    guardrailColumn->setSpacing(8);
    for (std::size_t i = 0; i < kGuardrails.size(); ++i) {
        const Guardrail& guardrail = kGuardrails[i];
        // The format is translated once, when the stepper is made, and captured by value; the
        // stepper calls it to label each value, so 3 gives "Default Date Window: ±3 days".
        auto* stepper =
            new RuleStepper([format = tr(guardrail.format)](int64_t value) { return format.arg(value); },
                            guardrail.range, guardrails);
        steppers_[i] = stepper;
        guardrailColumn->addWidget(stepper);
        // A read-modify-write of the whole rules struct: every other field keeps the value the
        // state holds at that moment.
        connect(stepper, &RuleStepper::stepped, this, [this, field = guardrail.field](int64_t value) {
            MatchingRules rules = state_.rules();
            rules.*field = value;
            state_.setRules(rules);
        });
    }
    column->addWidget(guardrails);
    column->addStretch(1);

    // Settings windows close with Escape and with the desktop's close keys.
    auto* closeWindow = new QAction(tr("Close"), this);
    closeWindow->setShortcuts({QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)});
    connect(closeWindow, &QAction::triggered, this, &QWidget::close);
    addAction(closeWindow);

    // The id is the index given at addButton, so it always falls within kCurrencies.
    connect(currency_, &QButtonGroup::idClicked, this,
            [this](int id) { state_.setCurrencySymbol(kCurrencies[static_cast<std::size_t>(id)].symbol); });
    connect(&state_, &AppState::currencySymbolChanged, this, &SettingsView::showCurrency);
    connect(&state_, &AppState::rulesChanged, this, &SettingsView::showRules);
    showCurrency();
    showRules();
}

QAbstractButton* SettingsView::currencySegment(int index) const {
    return currency_->button(index);
}

void SettingsView::showCurrency() {
    // A symbol outside the four leaves every segment unchecked.
    currency_->setExclusive(false);
    for (std::size_t i = 0; i < kCurrencies.size(); ++i) {
        currency_->button(static_cast<int>(i))->setChecked(state_.currencySymbol() == kCurrencies[i].symbol);
    }
    currency_->setExclusive(true);
}

void SettingsView::showRules() {
    for (std::size_t i = 0; i < kGuardrails.size(); ++i) {
        // Reads the state's rules through the same member pointers the steppers write with.
        steppers_[i]->setValue(state_.rules().*kGuardrails[i].field);
    }
}

} // namespace tallyfold
