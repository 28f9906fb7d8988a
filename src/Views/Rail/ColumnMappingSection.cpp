/*
 * Builds the collapsible column-mapping panel for one source side and binds it both ways to
 * AppState through sideFields. A change to the side's table or mapping flows into showTable and
 * showMapping. Each pick or invert click copies the side's mapping, changes one field and writes
 * it back. kRows ties each row's label to a pointer-to-member of ColumnMapping, so one Row value
 * indexes both pickers_ and the mapping fields. The whole section hides itself while the side has
 * no table.
 */
#include "Views/Rail/ColumnMappingSection.h"

#include "App/AppState.h"
#include "Views/Kit/Colours.h"
#include "Views/Kit/SymbolLabel.h"
#include "Views/Kit/TextStyle.h"
#include "Views/Rail/ColumnPicker.h"
#include "Views/Rail/SourceSideFields.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace tallyfold {
namespace {

using Field = std::optional<int64_t> ColumnMapping::*;

// Pairs a row's untranslated label, marked under the ColumnMappingSection context, with the
// ColumnMapping field that row edits.
struct RowInfo {
    const char* label;
    Field field;
};

// In the order the rows are shown.
constexpr std::array<RowInfo, ColumnMappingSection::rowCount> kRows{{
    {QT_TRANSLATE_NOOP("ColumnMappingSection", "Date"), &ColumnMapping::dateColumn},
    {QT_TRANSLATE_NOOP("ColumnMappingSection", "Amount"), &ColumnMapping::amountColumn},
    {QT_TRANSLATE_NOOP("ColumnMappingSection", "Description"), &ColumnMapping::descriptionColumn},
    {QT_TRANSLATE_NOOP("ColumnMappingSection", "Reference"), &ColumnMapping::referenceColumn},
    {QT_TRANSLATE_NOOP("ColumnMappingSection", "Fee"), &ColumnMapping::feeColumn},
}};

} // namespace

ColumnMappingSection::ColumnMappingSection(AppState& state, SourceSide side, QWidget* parent)
    : QWidget(parent), state_(state), side_(side), disclosure_(new QToolButton),
      warning_(new style::SymbolLabel(Symbol::exclamationmarkTriangleFill, 12, style::Tint::orange)),
      content_(new QWidget), invert_(new QCheckBox(tr("Invert Amount Sign"))) {
    // The disclosure button is both the heading and the open/close control; its arrow shows the
    // state.
    disclosure_->setText(tr("Column Mapping"));
    disclosure_->setAccessibleName(tr("Column Mapping"));
    disclosure_->setFont(style::font(style::TextStyle::caption, QFont::Medium));
    disclosure_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    disclosure_->setArrowType(Qt::RightArrow);
    disclosure_->setAutoRaise(true);
    disclosure_->setFocusPolicy(Qt::StrongFocus);
    // The warning's visibility is set in showMapping from whether an amount column is mapped.
    warning_->setAccessibleName(tr("Amount column not mapped"));

    auto* label = new QHBoxLayout;
    label->setContentsMargins(0, 0, 0, 0);
    label->setSpacing(4);
    label->addWidget(disclosure_);
    label->addWidget(warning_);
    label->addStretch(1);

    auto* rows = new QVBoxLayout(content_);
    rows->setContentsMargins(0, 6, 0, 0);
    rows->setSpacing(6);
    // kRows is in Row enum order (date, amount, description, reference, fee), so the loop index is
    // also a Row. The index is captured by value, so each lambda reports its own row.
    for (std::size_t row = 0; row < rowCount; ++row) {
        // tr looks the label up in the same context that QT_TRANSLATE_NOOP marked it with.
        pickers_[row] = new ColumnPicker(tr(kRows[row].label));
        rows->addWidget(pickers_[row]);
        connect(pickers_[row], &ColumnPicker::picked, this,
                [this, row](std::optional<int64_t> column) { pick(static_cast<Row>(row), column); });
    }
    invert_->setFont(style::font(style::TextStyle::caption));
    rows->addSpacing(2);
    rows->addWidget(invert_);
    // The section starts collapsed. showTable never touches content_, so open or closed survives
    // each new load.
    content_->setVisible(false);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(label);
    column->addWidget(content_);

    // Each click flips the state and updates both the arrow and the content.
    connect(disclosure_, &QToolButton::clicked, this, [this] { setExpanded(!isExpanded()); });
    connect(invert_, &QCheckBox::clicked, this, &ColumnMappingSection::invert);
    connect(&state_, sideFields::tableChanged(side_), this, &ColumnMappingSection::showTable);
    connect(&state_, sideFields::mappingChanged(side_), this, &ColumnMappingSection::showMapping);
    // Run once so the section, pickers and warning match the state from the start.
    showTable();
}

bool ColumnMappingSection::isExpanded() const {
    // isHidden rather than isVisible: isVisible is false whenever the section or window is hidden,
    // even while the content is open.
    return !content_->isHidden();
}

void ColumnMappingSection::setExpanded(bool expanded) {
    disclosure_->setArrowType(expanded ? Qt::DownArrow : Qt::RightArrow);
    content_->setVisible(expanded);
}

bool ColumnMappingSection::showsAmountWarning() const {
    // isHidden for the same reason: the answer holds even while the section itself is not on
    // screen.
    return !warning_->isHidden();
}

// Headers must be filled before the mapping is applied, because setHeaders clears each menu and
// its selection.
void ColumnMappingSection::showTable() {
    const ParsedCSVTable* table = sideFields::table(state_, side_);
    // With no table there is nothing to map, so the whole section disappears.
    setVisible(table != nullptr);
    for (ColumnPicker* picker : pickers_) {
        // With no table each menu is left holding only None.
        picker->setHeaders(table != nullptr ? table->headers : std::vector<std::string>{});
    }
    showMapping();
}

void ColumnMappingSection::showMapping() {
    const ColumnMapping& mapping = sideFields::mapping(state_, side_);
    for (std::size_t row = 0; row < rowCount; ++row) {
        pickers_[row]->setSelection(mapping.*kRows[row].field);
    }
    invert_->setChecked(mapping.invertAmountSign);
    // The warning shows exactly when amountColumn is empty, whatever the other rows hold.
    warning_->setVisible(!mapping.amountColumn.has_value());
}

void ColumnMappingSection::pick(Row row, std::optional<int64_t> column) {
    // Copy, edit one field, write back: the other fields keep their values. For example, picking
    // column 3 in the Amount row sets amountColumn to 3 and leaves date, fee and the invert flag
    // as they were.
    ColumnMapping mapping = sideFields::mapping(state_, side_);
    mapping.*kRows[row].field = column;
    sideFields::setMapping(state_, side_, mapping);
}

void ColumnMappingSection::invert(bool on) {
    // Same copy-and-write pattern as pick, for the single flag.
    ColumnMapping mapping = sideFields::mapping(state_, side_);
    mapping.invertAmountSign = on;
    sideFields::setMapping(state_, side_, mapping);
}

} // namespace tallyfold
