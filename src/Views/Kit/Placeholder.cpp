/*
 * Stacks a large tertiary symbol, a bold title and a wrapping description in a vertical layout,
 * with equal stretches above and below so the group sits centred. The setters forward to the child
 * widgets and keep the accessible name and description in step with them.
 */
#include "Views/Kit/Placeholder.h"

#include <QVBoxLayout>

namespace tallyfold {

Placeholder::Placeholder(Symbol symbol, const QString& title, QWidget* parent)
    : QWidget(parent), symbol_(new style::SymbolLabel(symbol, 44, style::Tint::tertiary, this)),
      title_(new style::Label(title, style::TextStyle::title3, style::Tint::primary, this)),
      description_(new style::Label({}, style::TextStyle::callout, style::Tint::secondary, this)) {
    // Replaces the constructed font with the title3 style at DemiBold weight.
    title_->setFont(style::font(style::TextStyle::title3, QFont::DemiBold));
    title_->setAlignment(Qt::AlignCenter);
    description_->setAlignment(Qt::AlignCenter);
    // Wrapping keeps a long description within the placeholder's width instead of widening it.
    description_->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(8);
    // Equal stretch factors above and below share the spare height evenly, which centres the
    // content vertically.
    layout->addStretch(1);
    layout->addWidget(symbol_);
    layout->addWidget(title_);
    layout->addWidget(description_);
    layout->addStretch(1);
    // Screen readers get the title as the name of the whole placeholder.
    setAccessibleName(title);
}

void Placeholder::setSymbol(Symbol symbol) {
    symbol_->setSymbol(symbol);
}

void Placeholder::setTitle(const QString& title) {
    title_->setText(title);
    setAccessibleName(title);
}

void Placeholder::setDescription(const QString& description) {
    description_->setText(description);
    setAccessibleDescription(description);
}

} // namespace tallyfold
