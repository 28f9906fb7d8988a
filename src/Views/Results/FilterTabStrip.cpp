#include "Views/Results/FilterTabStrip.h"

#include "Views/Kit/ArrowButton.h"
#include "Views/Results/FilterChip.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QRegion>
#include <QScrollBar>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>

namespace tallyfold {
namespace {

// One notch of a mouse wheel, in eighths of a degree.
constexpr int wheelNotch = 120;

// Shown only while the tabs do not all fit.
QToolButton* makeScrollArrow(Qt::ArrowType arrow, const QString& name, QWidget* parent) {
    QToolButton* button = makeArrowButton(arrow, name, parent);
    button->setAutoRaise(true);
    button->hide();
    return button;
}

} // namespace

FilterTabStrip::FilterTabStrip(QWidget* parent)
    : QScrollArea(parent), row_(new QWidget), back_(makeScrollArrow(Qt::LeftArrow, tr("Earlier tabs"), this)),
      forward_(makeScrollArrow(Qt::RightArrow, tr("Later tabs"), this)) {
    auto* chips = new QHBoxLayout(row_);
    chips->setContentsMargins(0, 0, 0, 0);
    chips->setSpacing(4);
    for (const ResultFilterTab tab : EnumCases<ResultFilterTab>::all) {
        auto* chip = new FilterChip(tab, row_);
        chips_[static_cast<std::size_t>(tab)] = chip;
        chips->addWidget(chip);
        connect(chip, &FilterChip::clicked, this, [this, tab] { emit tabClicked(tab); });
    }
    // Room to spare goes after the last tab; the tabs stay side by side.
    chips->addStretch(1);
    setWidget(row_);
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setBackgroundRole(QPalette::Window);
    viewport()->setBackgroundRole(QPalette::Window);
    row_->setBackgroundRole(QPalette::Window);
    // A tab that grows or shrinks (a new count, another font) changes the
    // width the strip asks for.
    row_->installEventFilter(this);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &FilterTabStrip::showWholeTabs);
    connect(horizontalScrollBar(), &QScrollBar::rangeChanged, this, &FilterTabStrip::showWholeTabs);
    connect(back_, &QToolButton::clicked, this, [this] { scrollByTabs(-1); });
    connect(forward_, &QToolButton::clicked, this, [this] { scrollByTabs(+1); });
}

void FilterTabStrip::setCount(ResultFilterTab tab, std::size_t count) {
    chip(tab)->setCount(count);
}

void FilterTabStrip::setSelected(ResultFilterTab tab) {
    selected_ = tab;
    for (FilterChip* each : chips_) {
        each->setSelected(each->tab() == tab);
    }
    showTab(*chip(tab));
}

bool FilterTabStrip::showsWhole(const FilterChip& chip) const {
    const QRect shown(-row_->x(), 0, viewport()->width(), row_->height());
    return chip.isVisible() && shown.contains(chip.geometry()) && row_->mask().contains(chip.geometry());
}

// Every tab whole, without arrows: the bar gives the strip this much whenever it can.
QSize FilterTabStrip::sizeHint() const {
    return {rowWidth(), row_->sizeHint().height()};
}

// Narrower than every tab it scrolls, but it always has room for the widest tab.
QSize FilterTabStrip::minimumSizeHint() const {
    int widest = 0;
    for (const FilterChip* each : chips_) {
        widest = std::max(widest, each->sizeHint().width());
    }
    return {widest + arrowsWidth(), row_->sizeHint().height()};
}

int FilterTabStrip::arrowsWidth() const {
    return back_->sizeHint().width() + forward_->sizeHint().width();
}

// The tabs side by side, without the room left after the last one.
int FilterTabStrip::rowWidth() const {
    return tabStart(chips_.size() - 1) + chips_.back()->sizeHint().width();
}

// Where a tab starts in the row; from the tabs' own sizes, so it holds before
// the row has been laid out anew.
int FilterTabStrip::tabStart(std::size_t index) const {
    int start = 0;
    for (std::size_t i = 0; i < index; ++i) {
        start += chips_[i]->sizeHint().width() + row_->layout()->spacing();
    }
    return start;
}

std::size_t FilterTabStrip::firstShownTab() const {
    std::size_t first = 0;
    while (first + 1 < chips_.size() && tabStart(first) < horizontalScrollBar()->value()) {
        ++first;
    }
    return first;
}

bool FilterTabStrip::scrollByTabs(int tabs) {
    const int target =
        std::clamp(static_cast<int>(firstShownTab()) + tabs, 0, static_cast<int>(chips_.size()) - 1);
    const int before = horizontalScrollBar()->value();
    scrollToTab(static_cast<std::size_t>(target));
    return horizontalScrollBar()->value() != before;
}

void FilterTabStrip::scrollToTab(std::size_t index) {
    horizontalScrollBar()->setValue(tabStart(index));
}

// The least move that shows `chip` whole while the row still starts at a tab.
void FilterTabStrip::showTab(const FilterChip& chip) {
    const auto index = static_cast<std::size_t>(chip.tab());
    std::size_t first = firstShownTab();
    if (index < first) {
        first = index;
    }
    const int chipEnd = tabStart(index) + chip.sizeHint().width();
    while (first < index && chipEnd > tabStart(first) + viewport()->width()) {
        ++first;
    }
    scrollToTab(first);
}

bool FilterTabStrip::eventFilter(QObject* watched, QEvent* event) {
    if (watched == row_ && event->type() == QEvent::LayoutRequest) {
        setFixedHeight(row_->sizeHint().height());
        updateGeometry();
        // The tabs are placed after this filter has run.
        QMetaObject::invokeMethod(this, &FilterTabStrip::fit, Qt::QueuedConnection);
    }
    return QScrollArea::eventFilter(watched, event);
}

// A tab reached by the keyboard comes into view as a whole.
bool FilterTabStrip::focusNextPrevChild(bool next) {
    const bool moved = QWidget::focusNextPrevChild(next);
    for (const FilterChip* each : chips_) {
        if (each->hasFocus()) {
            showTab(*each);
        }
    }
    return moved;
}

void FilterTabStrip::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    fit();
}

// A plain wheel moves the row a tab per notch; at either end the event goes
// on to the bar.
void FilterTabStrip::wheelEvent(QWheelEvent* event) {
    const QPoint angle = event->angleDelta();
    const int turn = std::abs(angle.x()) > std::abs(angle.y()) ? angle.x() : angle.y();
    wheelTurn_ += event->inverted() ? -turn : turn;
    const int notches = wheelTurn_ / wheelNotch;
    wheelTurn_ -= notches * wheelNotch;
    // Turning the wheel toward the user goes on to the later tabs, as a list scrolls down.
    if (notches == 0 || scrollByTabs(-notches)) {
        event->accept();
    } else {
        wheelTurn_ = 0;
        event->ignore();
    }
}

// While the tabs do not all fit, the arrows show and the row gets room after
// its last tab, so that it can scroll until the last tabs start at its edge.
void FilterTabStrip::fit() {
    const bool overflows = rowWidth() > width();
    const int arrows = overflows ? arrowsWidth() : 0;
    setViewportMargins(0, 0, arrows, 0);
    back_->setVisible(overflows);
    forward_->setVisible(overflows);
    const QSize arrow(back_->sizeHint().width(), height());
    back_->setGeometry(QRect(QPoint(width() - arrows, 0), arrow));
    forward_->setGeometry(QRect(QPoint(width() - arrow.width(), 0), arrow));

    const int shown = width() - arrows;
    std::size_t lastFirst = 0;
    while (overflows && rowWidth() - tabStart(lastFirst) > shown) {
        ++lastFirst;
    }
    const int room = overflows ? tabStart(lastFirst) + shown - rowWidth() : 0;
    row_->setMinimumWidth(rowWidth() + room);
    // Sized at once: the scroll range must reach the last tabs before the next move.
    row_->resize(std::max(viewport()->width(), row_->minimumWidth()), row_->height());
    showTab(*chip(selected_));
    showWholeTabs();
}

// A tab cut by the far edge is not drawn at all: a count cut short would read
// as a smaller number.
void FilterTabStrip::showWholeTabs() {
    const QScrollBar& bar = *horizontalScrollBar();
    const QRect shown(bar.value(), 0, viewport()->width(), row_->height());
    QRegion whole;
    for (const FilterChip* each : chips_) {
        if (shown.contains(each->geometry())) {
            whole += each->geometry();
        }
    }
    row_->setMask(whole);
    back_->setEnabled(bar.value() > bar.minimum());
    forward_->setEnabled(bar.value() < bar.maximum());
}

} // namespace tallyfold
