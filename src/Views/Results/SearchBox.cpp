/*
 * Builds the search field from a magnifying-glass label, a frameless line edit and a clear button
 * laid out in a row, and paints the rounded background behind them itself. The edit's textEdited
 * and the button's clicked are forwarded as the widget's own signals. textChanged only toggles the
 * button, so a call to setText updates the button without emitting textEdited.
 */
#include "Views/Results/SearchBox.h"

#include "Views/Kit/Colours.h"
#include "Views/Kit/Painting.h"
#include "Views/Kit/SymbolLabel.h"
#include "Views/Kit/TextStyle.h"
#include "Views/Kit/TintedSymbols.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>

namespace tallyfold {

SearchBox::SearchBox(QWidget* parent)
    : QWidget(parent),
      glass_(new style::SymbolLabel(Symbol::magnifyingglass, 12, style::Tint::secondary, this)),
      field_(new QLineEdit(this)), clear_(new QToolButton(this)) {

    // The placeholder names the platform's own Find shortcut, in its native text.
    const QString find = QKeySequence(QKeySequence::Find).toString(QKeySequence::NativeText);
    field_->setPlaceholderText(tr("Search\u2026 (%1)").arg(find));
    field_->setAccessibleName(tr("Search"));
    field_->setFrame(false);
    field_->setFont(style::font(style::TextStyle::callout));
    field_->setFixedWidth(170);
    // A transparent base lets the rounded background painted by paintEvent show through the field.
    QPalette fieldPalette = field_->palette();
    fieldPalette.setColor(QPalette::Base, Qt::transparent);
    field_->setPalette(fieldPalette);

    clear_->setIconSize(QSize(12, 12));
    clear_->setIcon(style::symbolIcon(Symbol::xmarkCircleFill, style::Tint::secondary));
    clear_->setAutoRaise(true);
    clear_->setToolTip(tr("Clear search query"));
    clear_->setAccessibleName(clear_->toolTip());
    // When the symbol icon comes back null, the button falls back to a multiplication-sign glyph
    // as its text.
    if (clear_->icon().isNull()) {
        clear_->setText(QStringLiteral("\u00D7"));
    }
    clear_->setCursor(Qt::ArrowCursor);
    clear_->hide();

    // The field's own width, however wide the bar: spare room is the flexible space's.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->setSpacing(5);
    layout->addWidget(glass_);
    layout->addWidget(field_);
    layout->addWidget(clear_);
    // Focus given to the box goes to the field.
    setFocusProxy(field_);

    connect(field_, &QLineEdit::textEdited, this, &SearchBox::textEdited);
    connect(field_, &QLineEdit::textChanged, this, &SearchBox::showClearButton);
    connect(clear_, &QToolButton::clicked, this, &SearchBox::clearRequested);
}

QString SearchBox::text() const {
    return field_->text();
}

void SearchBox::setText(const QString& text) {
    if (field_->text() != text) {
        field_->setText(text);
    }
}

// Spaces count: any character at all shows the button.
void SearchBox::showClearButton() {
    clear_->setVisible(!field_->text().isEmpty());
}

void SearchBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // A radius of 6, drawn with the palette's text background and the primary tint at 14% opacity.
    style::paintRoundedRect(painter, rect(), 6, style::textBackground(palette()),
                            style::withOpacity(style::color(style::Tint::primary, palette()), 0.14));
}

} // namespace tallyfold
