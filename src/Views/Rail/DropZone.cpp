/*
 * Renders a source side's file target and turns clicks, Space, Return, Enter and drops into
 * AppState calls. refresh runs at construction and on each table change for the side. It switches
 * between the prompt and the loaded view and fills the file name and pills from the parsed table.
 * paintEvent draws a rounded outline that is dashed while no table is loaded, accent-coloured
 * while a drag hovers or the widget has focus, and filled with a light accent tint during a drag.
 * isDropTargeted_ is set when a drag offers a local file, and cleared on leave or drop.
 */
#include "Views/Rail/DropZone.h"

#include "App/AppState.h"
#include "Views/Kit/Colours.h"
#include "Views/Kit/ElidedLabel.h"
#include "Views/Kit/Label.h"
#include "Views/Kit/Painting.h"
#include "Views/Kit/Pill.h"
#include "Views/Kit/SymbolLabel.h"
#include "Views/Kit/TextStyle.h"
#include "Views/Rail/SourceSideFields.h"

#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QLocale>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QUrl>
#include <QVBoxLayout>

namespace tallyfold {
namespace {

// The pills start empty; refresh sets their text once a table is loaded.
style::Pill* filePill(QWidget* parent) {
    auto* pill = new style::Pill(QString(), style::Tint::secondary, parent);
    pill->setFont(style::TextStyle::caption2, QFont::Medium);
    return pill;
}

} // namespace

DropZone::DropZone(AppState& state, SourceSide side, QWidget* parent)
    : QWidget(parent), state_(state), side_(side), prompt_(new QWidget(this)), loaded_(new QWidget(this)),
      fileName_(new ElidedLabel(style::font(style::TextStyle::callout, QFont::Medium), style::Tint::primary,
                                Qt::ElideMiddle)),
      rowsPill_(filePill(this)), delimiterPill_(filePill(this)), preamblePill_(filePill(this)) {
    setAcceptDrops(true);
    setFocusPolicy(Qt::TabFocus); // a click opens the panel; only the keyboard needs the focus ring
    setCursor(Qt::PointingHandCursor);
    const QString prompt = tr("Drop CSV here or click to browse");
    setAccessibleName(prompt);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    auto* promptRow = new QHBoxLayout(prompt_);
    promptRow->setContentsMargins(0, 6, 0, 6);
    promptRow->setSpacing(8);
    promptRow->addWidget(new style::SymbolLabel(Symbol::trayAndArrowDown, 16, style::Tint::secondary));
    auto* promptText = new style::Label(prompt, style::TextStyle::caption, style::Tint::secondary);
    promptText->setWordWrap(true);
    promptRow->addWidget(promptText, 1);

    auto* loadedColumn = new QVBoxLayout(loaded_);
    loadedColumn->setContentsMargins(0, 0, 0, 0);
    loadedColumn->setSpacing(6);
    auto* nameRow = new QHBoxLayout;
    nameRow->setSpacing(6);
    nameRow->addWidget(new style::SymbolLabel(Symbol::checkmarkCircleFill, 14, style::Tint::teal));
    nameRow->addWidget(fileName_, 1);
    loadedColumn->addLayout(nameRow);
    auto* pillRow = new QHBoxLayout;
    pillRow->setSpacing(6);
    pillRow->addWidget(rowsPill_);
    pillRow->addWidget(delimiterPill_);
    pillRow->addWidget(preamblePill_);
    pillRow->addStretch(1);
    loadedColumn->addLayout(pillRow);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(6);
    column->addWidget(prompt_);
    column->addWidget(loaded_);

    connect(&state_, sideFields::tableChanged(side_), this, &DropZone::refresh);
    refresh();
}

QString DropZone::fileName() const {
    // An empty text while no table is loaded, even though the label may still hold an older name.
    return loaded_->isHidden() ? QString() : fileName_->fullText();
}

QStringList DropZone::pillTexts() const {
    QStringList texts;
    if (loaded_->isHidden()) {
        return texts;
    }
    // Hidden pills are skipped, so the preamble pill appears only when rows were skipped.
    for (const style::Pill* pill : {rowsPill_, delimiterPill_, preamblePill_}) {
        if (!pill->isHidden()) {
            texts.append(pill->text());
        }
    }
    return texts;
}

// Returns the first URL that is a local file with a non-empty path. For example, a web link
// followed by a local path yields the path, while only web links yield an empty text.
QString DropZone::firstLocalFile(const QMimeData* mime) {
    if (mime == nullptr || !mime->hasUrls()) {
        return {};
    }
    for (const QUrl& url : mime->urls()) {
        if (url.isLocalFile() && !url.toLocalFile().isEmpty()) {
            return url.toLocalFile();
        }
    }
    return {};
}

void DropZone::refresh() {
    const ParsedCSVTable* table = sideFields::table(state_, side_);
    prompt_->setVisible(table == nullptr);
    loaded_->setVisible(table != nullptr);
    if (table != nullptr) {
        fileName_->setFullText(QString::fromStdString(table->fileName));
        // The row count uses the system locale, so large counts get that locale's digit grouping.
        rowsPill_->setText(QLocale::system().toString(static_cast<qlonglong>(table->rowCount())) +
                           tr(" rows"));
        delimiterPill_->setText(QString::fromStdString(table->delimiterDisplayName()));
        // For example, 2 skipped rows read "-2 preamble". With 0 the pill is hidden on the next
        // line.
        preamblePill_->setText(tr("-%1 preamble").arg(table->skippedPreambleRows));
        preamblePill_->setVisible(table->skippedPreambleRows >= 1);
        setAccessibleDescription(fileName_->fullText());
    } else {
        setAccessibleDescription(QString());
    }
    // A repaint is needed because the outline's dashes depend on whether a table is loaded.
    update();
}

void DropZone::setDropTargeted(bool targeted) {
    // Repaints only on a real change, since drag events can repeat the same state.
    if (isDropTargeted_ != targeted) {
        isDropTargeted_ = targeted;
        update();
    }
}

void DropZone::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette& pal = palette();
    const bool highlighted = isDropTargeted_ || hasFocus();
    // A 1.5 width marks the highlight; otherwise the outline is a hairline.
    const qreal width = highlighted ? 1.5 : style::hairline;
    const QColor fill = isDropTargeted_ ? style::withOpacity(style::color(style::Tint::accent, pal), 0.14)
                                        : style::controlBackground(pal);
    const QColor ink = highlighted ? style::color(style::Tint::accent, pal)
                                   : style::withOpacity(style::color(style::Tint::primary, pal), 0.12);
    // Stroked inside the edge: the outline's centre line runs half a width in.
    const QRectF outline = QRectF(rect()).adjusted(width / 2, width / 2, -width / 2, -width / 2);
    QPen pen(ink, width);
    // Dashed only while the side has no table. At width 1.5 the pattern becomes {2.67, 2} pen
    // widths, which is 4-pixel dashes with 3-pixel gaps.
    if (sideFields::table(state_, side_) == nullptr) {
        pen.setDashPattern({4 / width, 3 / width}); // dash lengths are in pen widths
    }
    painter.setPen(pen);
    painter.setBrush(fill);
    painter.drawRoundedRect(outline, 8, 8);
}

void DropZone::mousePressEvent(QMouseEvent* event) {
    // Accepting the left press keeps the matching release on this widget; other buttons are passed
    // on to the parent.
    event->setAccepted(event->button() == Qt::LeftButton);
}

void DropZone::mouseReleaseEvent(QMouseEvent* event) {
    // Releasing outside the widget cancels, as a push button does.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        state_.openFilePanel(side_);
    }
}

// Keys other than these three go to QWidget, so Tab and the rest keep their usual handling.
void DropZone::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        state_.openFilePanel(side_);
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void DropZone::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // Focus changes the outline, so the widget is repainted.
    update();
}

void DropZone::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

void DropZone::dragEnterEvent(QDragEnterEvent* event) {
    // Drags without a local file are refused, so the zone never lights up for them.
    if (firstLocalFile(event->mimeData()).isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    setDropTargeted(true);
}

void DropZone::dragLeaveEvent(QDragLeaveEvent* event) {
    // Clears the highlight when the drag moves away without dropping.
    QWidget::dragLeaveEvent(event);
    setDropTargeted(false);
}

void DropZone::dropEvent(QDropEvent* event) {
    // The highlight is cleared first, so it disappears even when the drop is refused.
    setDropTargeted(false);
    const QString file = firstLocalFile(event->mimeData());
    if (file.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // The file's kind is not judged here: the parser accepts or refuses it.
    state_.loadFile(file.toStdString(), side_);
}

} // namespace tallyfold
