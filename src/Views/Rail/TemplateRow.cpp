/*
 * Builds one saved-template row: a wide apply button showing a bookmark symbol, the template's
 * name and its two presets, then a small delete button. The row owns a copy of the template, and
 * each button passes that copy to the state's applyTemplate or deleteTemplate. ApplyButton paints
 * only a faint pressed fill and the style's focus frame, and its child labels let mouse events
 * pass through.
 */
#include "Views/Rail/TemplateRow.h"

#include "App/AppState.h"
#include "Views/Kit/ElidedLabel.h"
#include "Views/Kit/Painting.h"
#include "Views/Kit/SymbolButton.h"
#include "Views/Kit/SymbolLabel.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QVBoxLayout>

namespace tallyfold {
namespace {

// Puts the name in straight double quotes after the prefix; for example, a prefix of Apply
// template and a name of Rent give Apply template "Rent".
QString quoted(const QString& prefix, const std::string& name) {
    return prefix + QStringLiteral(" \"") + QString::fromStdString(name) + QLatin1Char('"');
}

// A plain button whose label is a layout of its own: the symbol, the name and
// the presets. It draws nothing but the keyboard focus and a press.
class ApplyButton : public QAbstractButton {
  public:
    explicit ApplyButton(const TallyfoldTemplate& templ) {
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

        auto* name = new ElidedLabel(style::font(style::TextStyle::caption, QFont::Medium),
                                     style::Tint::primary, Qt::ElideRight);
        name->setFullText(QString::fromStdString(templ.name));
        auto* presets =
            new ElidedLabel(style::font(style::TextStyle::caption2), style::Tint::secondary, Qt::ElideRight);
        // Both presets' raw names on one line, joined by a left-right arrow, A first.
        presets->setFullText(QString::fromUtf8(rawValue(templ.presetA)) + QStringLiteral(" \u2194 ") +
                             QString::fromUtf8(rawValue(templ.presetB)));

        auto* texts = new QVBoxLayout;
        texts->setSpacing(1);
        texts->addWidget(name);
        texts->addWidget(presets);
        auto* line = new QHBoxLayout(this);
        line->setContentsMargins(2, 0, 2, 0);
        line->setSpacing(6);
        line->addWidget(new style::SymbolLabel(Symbol::bookmarkFill, 14, style::Tint::accent));
        line->addLayout(texts, 1);
        // The texts are part of the button: a click on them is the button's.
        for (QWidget* child : findChildren<QWidget*>()) {
            child->setAttribute(Qt::WA_TransparentForMouseEvents);
            // Any tooltip a child carries is cleared, so hovering the texts shows only the tooltip
            // the row sets on the button.
            child->setToolTip(QString());
        }
        // Screen readers get the full texts, not what elision leaves on screen.
        setAccessibleName(name->fullText());
        setAccessibleDescription(presets->fullText());
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        if (isDown()) {
            // While pressed, a rounded rect of the primary ink at 8% opacity is drawn; the
            // transparent outline adds no border.
            style::paintRoundedRect(painter, rect(), 4,
                                    style::withOpacity(style::color(style::Tint::primary, palette()), 0.08),
                                    Qt::transparent);
        }
        if (hasFocus()) {
            QStyleOptionFocusRect option;
            option.initFrom(this);
            // The focus frame comes from the current QStyle, so it matches the platform's look.
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
        }
    }
};

} // namespace

// template_ is declared before apply_, so it is initialised first and ApplyButton reads the
// moved-in copy rather than the moved-from templ.
TemplateRow::TemplateRow(AppState& state, TallyfoldTemplate templ, QWidget* parent)
    : QWidget(parent), state_(state), template_(std::move(templ)), apply_(new ApplyButton(template_)),
      delete_(new SymbolButton(Symbol::trash, style::Tint::secondary,
                               quoted(tr("Delete template"), template_.name))) {
    apply_->setToolTip(quoted(tr("Apply template"), template_.name));
    delete_->setIconSize(QSize(12, 12));

    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(0, 3, 0, 3);
    line->setSpacing(6);
    line->addWidget(apply_, 1);
    line->addWidget(delete_);

    // Both lambdas pass template_, the row's own copy, so neither call depends on the state's list
    // still holding the template.
    connect(apply_, &QAbstractButton::clicked, this, [this] { state_.applyTemplate(template_); });
    connect(delete_, &SymbolButton::clicked, this, [this] { state_.deleteTemplate(template_); });
}

} // namespace tallyfold
