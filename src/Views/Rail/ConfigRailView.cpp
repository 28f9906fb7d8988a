/*
 * Stacks both source cards, the matching rules and the templates, separated by dividers, in a
 * vertically scrolling column. It fixes the rail's width so that content is never scrolled
 * sideways. The preferred width comes from idealWidth, the height from the scroll area.
 */
#include "Views/Rail/ConfigRailView.h"

#include "Views/Kit/Divider.h"
#include "Views/Rail/RulesSection.h"
#include "Views/Rail/SourceCardView.h"
#include "Views/Rail/TemplatesSection.h"

#include <QScrollBar>
#include <QVBoxLayout>

namespace tallyfold {

ConfigRailView::ConfigRailView(AppState& state, QWidget* parent)
    : QScrollArea(parent), cardA_(new SourceCardView(state, SourceSide::sourceA)),
      cardB_(new SourceCardView(state, SourceSide::sourceB)), rules_(new RulesSection(state)),
      templates_(new TemplatesSection(state)) {
    auto* content = new QWidget;
    content->setBackgroundRole(QPalette::Window);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(16);
    column->addWidget(cardA_);
    column->addWidget(cardB_);
    column->addWidget(style::makeDivider());
    column->addWidget(rules_);
    column->addWidget(style::makeDivider());
    column->addWidget(templates_);
    // The trailing stretch keeps the sections packed at the top when the rail is taller than its
    // content.
    column->addStretch(1);

    setWidget(content);
    // A resizable widget follows the viewport's width, so the sections stretch to the rail's width
    // instead of keeping their own.
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setBackgroundRole(QPalette::Window);
    // The keyboard stops at the controls inside; focusing one scrolls it into view.
    setFocusPolicy(Qt::NoFocus);
    // Narrower, the column would be cut off: it never scrolls sideways.
    setMinimumWidth(content->minimumSizeHint().width() + verticalScrollBar()->sizeHint().width());
}

QSize ConfigRailView::sizeHint() const {
    // Only the width is fixed; the height is whatever QScrollArea would ask for.
    return {idealWidth, QScrollArea::sizeHint().height()};
}

} // namespace tallyfold
