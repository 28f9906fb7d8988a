#include "Views/Kit/Placeholder.h"

#include "Views/Kit/SymbolIcons.h"

#include <QEvent>
#include <QVBoxLayout>

namespace tallyfold {

Placeholder::Placeholder(std::string_view symbolName, const QString& title, QWidget* parent)
    : QWidget(parent), symbolName_(symbolName), symbol_(new QLabel(this)),
      title_(new style::Label(title, style::TextStyle::title3, style::Tint::primary, this)),
      description_(new style::Label({}, style::TextStyle::callout, style::Tint::secondary, this)) {
    symbol_->setAlignment(Qt::AlignCenter);
    paintSymbol();
    title_->setFont(style::font(style::TextStyle::title3, QFont::DemiBold));
    title_->setAlignment(Qt::AlignCenter);
    description_->setAlignment(Qt::AlignCenter);
    description_->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(8);
    layout->addStretch(1);
    layout->addWidget(symbol_);
    layout->addWidget(title_);
    layout->addWidget(description_);
    layout->addStretch(1);
    setAccessibleName(title);
}

void Placeholder::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        paintSymbol();
    }
}

// The symbol is drawn in the palette's faint text colour, so it is redrawn
// when the palette changes.
void Placeholder::paintSymbol() {
    const QPixmap pixmap =
        style::tintedPixmap(icons::icon(symbolName_), QSize(44, 44),
                            style::color(style::Tint::tertiary, palette()), devicePixelRatioF());
    symbol_->setPixmap(pixmap);
    symbol_->setVisible(!pixmap.isNull());
}

void Placeholder::setSymbol(std::string_view symbolName) {
    if (symbolName != symbolName_) {
        symbolName_ = symbolName;
        paintSymbol();
    }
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
