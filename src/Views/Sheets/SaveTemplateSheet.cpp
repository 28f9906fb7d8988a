/*
 * Builds the dialog that asks for a template name and keeps the caller's `QString` in step with
 * the field. Every edit is written through to that string, and both accept and reject empty it
 * before closing. Save is enabled only while the trimmed text is non-empty, and accept checks that
 * flag again, so no route into accept saves a blank name. Only accept reaches the state's template
 * save.
 */
#include "Views/Sheets/SaveTemplateSheet.h"

#include "App/AppState.h"
#include "Models/UnicodeText.h"
#include "Views/Kit/ButtonRole.h"
#include "Views/Kit/Colours.h"
#include "Views/Kit/Label.h"
#include "Views/Kit/TextStyle.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tallyfold {

SaveTemplateSheet::SaveTemplateSheet(AppState& state, QString& name, QWidget* parent)
    : QDialog(parent), state_(state), name_(name), field_(new QLineEdit(this)),
      save_(new QPushButton(tr("Save Template"), this)) {
    setObjectName(QStringLiteral("saveTemplateSheet"));
    style::setRole(*save_, style::ButtonRole::prominent);
    setWindowTitle(tr("Save Reconciliation Template"));
    setFixedWidth(400);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(14);
    // SetFixedSize makes the dialog take its layout's size hint and keeps the user from resizing
    // it.
    column->setSizeConstraint(QLayout::SetFixedSize);

    column->addWidget(new style::Label(tr("Save Reconciliation Template"), style::TextStyle::headline,
                                       style::Tint::primary, this));
    auto* explanation =
        new style::Label(tr("Saves both source presets, column mappings, and matching rules as a reusable "
                            "<code>.tallyfold.json</code> template."),
                         style::TextStyle::caption, style::Tint::secondary, this);
    explanation->setTextFormat(Qt::RichText);
    explanation->setWordWrap(true);
    explanation->setFixedWidth(360);
    column->addWidget(explanation);

    field_->setPlaceholderText(tr("Template name (e.g. Monthly Stripe vs Mercury)"));
    field_->setAccessibleName(tr("Template name"));
    field_->setClearButtonEnabled(false);
    // The field starts from whatever the caller's string holds when the sheet is built.
    field_->setText(name_);
    column->addWidget(field_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    // Return belongs to Save Template alone, even while it is disabled.
    cancel->setAutoDefault(false);
    cancel->setAccessibleName(tr("Cancel"));
    buttons->addWidget(cancel);
    // Save is the fixed default button. With auto-default off, moving focus to another button does
    // not move the default away from Save.
    save_->setAutoDefault(false);
    save_->setDefault(true);
    save_->setAccessibleName(tr("Save Template"));
    buttons->addWidget(save_);
    column->addLayout(buttons);

    connect(field_, &QLineEdit::textChanged, this, &SaveTemplateSheet::nameEdited);
    connect(cancel, &QPushButton::clicked, this, &SaveTemplateSheet::reject);
    connect(save_, &QPushButton::clicked, this, &SaveTemplateSheet::accept);
    // The prefilled text was set before this connection existed, so the handler is run once by
    // hand to set Save's state. For example, a prefilled name of two spaces leaves Save disabled.
    nameEdited(field_->text());
    field_->setFocus();
}

void SaveTemplateSheet::nameEdited(const QString& text) {
    name_ = text;
    // Only the enabled state is based on the trimmed text. For example, " May " enables Save and
    // is stored with its spaces.
    save_->setEnabled(!unicode::trimWhitespace(text.toStdString()).empty());
}

void SaveTemplateSheet::accept() {
    if (!save_->isEnabled()) {
        return;
    }
    // The state trims the name itself; it gets the text as typed.
    const std::string typed = name_.toStdString();
    // The caller's string is emptied before the save call, so the copy taken above is what reaches
    // the state.
    name_.clear();
    state_.saveCurrentTemplate(typed);
    QDialog::accept();
}

// Cancel, Escape and closing the window all arrive here and leave the caller's name empty.
void SaveTemplateSheet::reject() {
    name_.clear();
    QDialog::reject();
}

} // namespace tallyfold
