/*
 * Shows the saved templates as a column of rows under a header that holds the save button. The
 * column is rebuilt in full each time the state signals that its saved templates changed. The save
 * button only asks the state to show the save-template sheet. A note stands in for the rows while
 * there are none.
 */
#include "Views/Rail/TemplatesSection.h"

#include "App/AppState.h"
#include "Views/Kit/Colours.h"
#include "Views/Kit/Label.h"
#include "Views/Kit/SymbolButton.h"
#include "Views/Kit/SymbolLabel.h"
#include "Views/Kit/TextStyle.h"
#include "Views/Rail/TemplateRow.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tallyfold {

TemplatesSection::TemplatesSection(AppState& state, QWidget* parent)
    : QWidget(parent), state_(state),
      save_(new SymbolButton(Symbol::plus, style::Tint::accent,
                             tr("Save current presets, mappings, and rules as a .tallyfold.json template"))),
      empty_(
          new style::Label(tr("No saved templates yet."), style::TextStyle::caption, style::Tint::tertiary)),
      rowList_(new QVBoxLayout) {
    auto* header = new QHBoxLayout;
    header->setSpacing(6);
    header->addWidget(new style::SymbolLabel(Symbol::bookmark, 14, style::Tint::secondary));
    header->addWidget(new style::Label(
        tr("Templates"), style::font(style::TextStyle::caption, QFont::DemiBold), style::Tint::secondary));
    header->addStretch(1);
    header->addWidget(save_);

    rowList_->setContentsMargins(0, 0, 0, 0);
    rowList_->setSpacing(8);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addLayout(header);
    column->addWidget(empty_);
    column->addLayout(rowList_);

    connect(save_, &SymbolButton::clicked, this, [this] { state_.setShowingSaveTemplateSheet(true); });
    connect(&state_, &AppState::savedTemplatesChanged, this, &TemplatesSection::showTemplates);
    // Also run once here, since the signal fires only on later changes.
    showTemplates();
}

void TemplatesSection::showTemplates() {
    // A row may be the sender of the change (its delete button), so rows go
    // once control has left them.
    for (TemplateRow* row : rows_) {
        rowList_->removeWidget(row);
        // Hidden at once so the old row vanishes from view now, even though it is deleted only
        // later.
        row->hide();
        row->deleteLater();
    }
    rows_.clear();
    // The tab chain runs from the save button through each row's apply button and then its delete
    // button, in list order.
    QWidget* previous = save_;
    for (const TallyfoldTemplate& templ : state_.savedTemplates()) {
        auto* row = new TemplateRow(state_, templ);
        rowList_->addWidget(row);
        rows_.append(row);
        // New rows would otherwise join the end of the window's tab order.
        setTabOrder(previous, row->applyButton());
        setTabOrder(row->applyButton(), row->deleteButton());
        previous = row->deleteButton();
    }
    // The note shows exactly when the state holds no saved templates.
    empty_->setVisible(rows_.isEmpty());
}

} // namespace tallyfold
