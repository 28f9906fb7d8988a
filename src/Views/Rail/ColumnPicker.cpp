/*
 * Builds a labelled combo box that lists None at index 0 and header i at index i + 1. It converts
 * between menu indices and optional column indices in both directions.
 */
#include "Views/Rail/ColumnPicker.h"

#include "Views/Kit/Colours.h"
#include "Views/Kit/Label.h"
#include "Views/Kit/MenuPicker.h"
#include "Views/Kit/TextStyle.h"

#include <QComboBox>
#include <QHBoxLayout>

namespace tallyfold {

ColumnPicker::ColumnPicker(const QString& label, QWidget* parent) : QWidget(parent), menu_(new MenuPicker) {
    auto* title = new style::Label(label, style::TextStyle::caption, style::Tint::secondary);
    // A fixed label width lines the menus of stacked pickers up in one column.
    title->setFixedWidth(68);
    menu_->setAccessibleName(label);
    menu_->setFont(style::font(style::TextStyle::caption));
    menu_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    menu_->setMinimumContentsLength(8);
    menu_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The buddy lets the label's mnemonic move focus to the menu.
    title->setBuddy(menu_);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(title);
    row->addWidget(menu_, 1);

    setHeaders({});
    // activated fires only for user choices, not for setCurrentIndex, so picked never echoes a
    // programmatic selection. Index 0 (None) or -1 gives nullopt; index 3 gives column 2.
    connect(menu_, &QComboBox::activated, this, [this](int index) {
        emit picked(index <= 0 ? std::nullopt : std::optional<int64_t>(index - 1));
    });
}

void ColumnPicker::setHeaders(const std::vector<std::string>& headers) {
    menu_->clear();
    // None always sits at index 0, ahead of the headers, so header i lands at index i + 1.
    menu_->addItem(tr("None"));
    for (const std::string& header : headers) {
        menu_->addItem(QString::fromStdString(header));
    }
}

void ColumnPicker::setSelection(std::optional<int64_t> column) {
    if (!column) {
        menu_->setCurrentIndex(0);
        return;
    }
    // For example, three headers make a count of 4, so columns 0 to 2 are shown at indices 1 to 3.
    // Column 5 or -1 sets index -1, a blank menu, and the stored value is left alone.
    const bool shown = *column >= 0 && *column < menu_->count() - 1;
    menu_->setCurrentIndex(shown ? static_cast<int>(*column) + 1 : -1);
}

} // namespace tallyfold
