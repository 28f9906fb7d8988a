/*
 * Builds one source's card in the configuration rail and keeps its preset menu in step with the
 * state. The constructor stacks a header with the title and open button, the drop zone, a labelled
 * preset menu and the column-mapping section. The menu's items follow the order of
 * EnumCases<SourcePreset>::all, so a menu index and a preset convert by indexing that array. A
 * user's pick goes to the state's updatePreset, and the state's per-side signal comes back through
 * showPreset, so the menu always mirrors the state.
 */
#include "Views/Rail/SourceCardView.h"

#include "App/AppState.h"
#include "Views/Kit/Colours.h"
#include "Views/Kit/Label.h"
#include "Views/Kit/MenuPicker.h"
#include "Views/Kit/SymbolButton.h"
#include "Views/Kit/TextStyle.h"
#include "Views/Rail/ColumnMappingSection.h"
#include "Views/Rail/DropZone.h"
#include "Views/Rail/SourceSideFields.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QVBoxLayout>

namespace tallyfold {
namespace {

// Only sourceA gets the processor/ledger title; any other side gets the bank/settlement one, since
// isA tests for sourceA alone.
QString titleOf(SourceSide side) {
    return sideFields::isA(side) ? SourceCardView::tr("Source A (Processor / Ledger)")
                                 : SourceCardView::tr("Source B (Bank / Settlement)");
}

// The keys are the menu command's; the button has none of its own.
QString openHelpText(SourceSide side) {
    const QKeySequence keys = sideFields::isA(side) ? QKeySequence(Qt::CTRL | Qt::Key_O)
                                                    : QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O);
    // %1 is the side's raw name and %2 the shortcut spelled in the platform's native notation.
    return SourceCardView::tr("Open %1 CSV file (%2)")
        .arg(QString::fromUtf8(rawValue(side)), keys.toString(QKeySequence::NativeText));
}

} // namespace

SourceCardView::SourceCardView(AppState& state, SourceSide side, QWidget* parent)
    : QWidget(parent), state_(state), side_(side),
      openButton_(new SymbolButton(Symbol::docBadgePlus, style::Tint::accent, openHelpText(side))),
      dropZone_(new DropZone(state, side)), presetMenu_(new MenuPicker),
      mapping_(new ColumnMappingSection(state, side)) {
    auto* header = new QHBoxLayout;
    header->setSpacing(6);
    header->addWidget(new style::Label(titleOf(side), style::font(style::TextStyle::caption, QFont::DemiBold),
                                       style::Tint::secondary));
    header->addStretch(1);
    header->addWidget(openButton_);

    // Items are added in the enum's order; showPreset and the activated handler both rely on item
    // i being all[i].
    for (const SourcePreset preset : EnumCases<SourcePreset>::all) {
        presetMenu_->addItem(QString::fromUtf8(rawValue(preset)));
    }
    presetMenu_->setAccessibleName(tr("Preset"));
    presetMenu_->setFont(style::font(style::TextStyle::caption));
    presetMenu_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* presetLabel = new style::Label(tr("Preset"), style::TextStyle::caption);
    presetLabel->setBuddy(presetMenu_);
    auto* presetRow = new QHBoxLayout;
    presetRow->setSpacing(6);
    presetRow->addWidget(presetLabel);
    presetRow->addWidget(presetMenu_, 1);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addLayout(header);
    column->addWidget(dropZone_);
    column->addLayout(presetRow);
    column->addWidget(mapping_);

    // The click goes through the state, which is told the side so the same panel call serves both
    // cards.
    connect(openButton_, &SymbolButton::clicked, this, [this] { state_.openFilePanel(side_); });
    // A new preset re-maps a loaded table, so the choice goes through the state's action.
    connect(presetMenu_, &QComboBox::activated, this, [this](int index) {
        // activated fires only on a user's choice, not on setCurrentIndex, so showPreset's own
        // index changes never loop back into updatePreset.
        state_.updatePreset(EnumCases<SourcePreset>::all[static_cast<std::size_t>(index)], side_);
    });
    // The signal is chosen per side, so a card reacts only to its own side's preset changes.
    connect(&state_, sideFields::presetChanged(side_), this, &SourceCardView::showPreset);
    // Called once here so the menu shows the state's preset before any change signal arrives.
    showPreset();
}

void SourceCardView::showPreset() {
    const SourcePreset preset = sideFields::preset(state_, side_);
    // Linear search for the preset's position; if no entry matches, the menu keeps its current
    // index.
    for (std::size_t index = 0; index < EnumCases<SourcePreset>::all.size(); ++index) {
        if (EnumCases<SourcePreset>::all[index] == preset) {
            presetMenu_->setCurrentIndex(static_cast<int>(index));
        }
    }
}

} // namespace tallyfold
