/*
 * Assembles the main window. The menu commands and the toolbar come first, then a horizontal
 * splitter holds the configuration rail beside a detail area. That area stacks the content column,
 * the working overlay and the toast. Three SheetBindings tie the sheet flags to their dialogs, and
 * the result signal switches between the results area and the empty state. Sidebar and inspector
 * visibility live here and are mirrored into the toolbar's toggle titles.
 */
#include "Views/Window/WorkbenchView.h"

#include "App/AppState.h"
#include "Views/Feedback/FeedbackView.h"
#include "Views/Inspector/DetailInspectorView.h"
#include "Views/Kit/Divider.h"
#include "Views/Rail/ConfigRailView.h"
#include "Views/Results/ResultsTableView.h"
#include "Views/Sheets/ManualMatchSheet.h"
#include "Views/Sheets/SaveTemplateSheet.h"
#include "Views/Window/CommandKeys.h"
#include "Views/Window/EmptyStateView.h"
#include "Views/Window/ErrorBanner.h"
#include "Views/Window/FocusKeeper.h"
#include "Views/Window/KPISummaryStrip.h"
#include "Views/Window/LayeredStack.h"
#include "Views/Window/MenuCommands.h"
#include "Views/Window/SheetBinding.h"
#include "Views/Window/ToastView.h"
#include "Views/Window/WorkbenchToolbar.h"
#include "Views/Window/WorkingOverlay.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QSplitter>
#include <QVBoxLayout>

namespace tallyfold {
namespace {

constexpr int kSidebarMinimum = 270;
constexpr int kSidebarMaximum = 350;
constexpr int kResultsMinimum = 520;
constexpr int kInspectorMinimum = 280;
constexpr int kInspectorMaximum = 380;
// The panes start at their narrowest: at the default 1280 wide the results
// table then shows all its columns whole, which it cannot beside wider ones.
constexpr int kSidebarStart = kSidebarMinimum;
constexpr int kInspectorStart = kInspectorMinimum;

} // namespace

WorkbenchView::WorkbenchView(AppState& state, QWidget* parent)
    : QMainWindow(parent), state_(state), commands_(new MenuCommands(state, this)),
      toolbar_(new WorkbenchToolbar(state, *commands_, this)),
      focusKeeper_(new FocusKeeper(*this, [this] { return results_->currentContent(); })) {
    setWindowTitle(QStringLiteral("Tallyfold"));
    commands_->fill(*menuBar());
    // Title and toolbar share one band.
    setUnifiedTitleAndToolBarOnMac(true);
    addToolBar(Qt::TopToolBarArea, toolbar_);
    connect(commands_, &MenuCommands::preferencesRequested, this, &WorkbenchView::preferencesRequested);
    connect(toolbar_, &WorkbenchToolbar::inspectorToggled, this, &WorkbenchView::toggleInspector);
    connect(toolbar_, &WorkbenchToolbar::sidebarToggled, this, &WorkbenchView::toggleSidebar);
    // Every QAction under the commands object is handed to CommandKeys, searched recursively.
    new CommandKeys(*this, commands_->findChildren<QAction*>());

    sidebarSplit_ = new QSplitter(Qt::Horizontal, this);
    sidebarSplit_->setObjectName(QStringLiteral("sidebarSplit"));
    sidebarSplit_->setChildrenCollapsible(false);
    rail_ = new ConfigRailView(state_);
    rail_->setObjectName(QStringLiteral("configRailPlace"));
    rail_->setMinimumWidth(kSidebarMinimum);
    rail_->setMaximumWidth(kSidebarMaximum);
    sidebarSplit_->addWidget(rail_);
    sidebarSplit_->addWidget(makeDetailArea());
    // Only the rail may collapse. Stretch factors 0 and 1 send any extra width to the detail area,
    // so the rail keeps its width as the window grows.
    sidebarSplit_->setCollapsible(0, true);
    sidebarSplit_->setCollapsible(1, false);
    sidebarSplit_->setStretchFactor(0, 0);
    sidebarSplit_->setStretchFactor(1, 1);
    // 1120 is the splitter's minimum width set below, so the first split is 270 for the rail and
    // 850 for the detail area.
    sidebarSplit_->setSizes({kSidebarStart, 1120 - kSidebarStart});
    // A sidebar collapsed by dragging records no width. Showing it again then uses this start
    // value, or the width saved at the last toggle.
    railWidth_ = kSidebarStart;
    // Dragging the divider to the edge collapses the sidebar too.
    connect(sidebarSplit_, &QSplitter::splitterMoved, this, &WorkbenchView::showSidebarState);
    sidebarSplit_->setMinimumSize(1120, 700);
    setCentralWidget(sidebarSplit_);

    bindSheets();
    connect(&state_, &AppState::resultChanged, this, &WorkbenchView::showResultOrEmptyState);
    showResultOrEmptyState();
}

QWidget* WorkbenchView::makeDetailArea() {
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("contentColumn"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new ErrorBanner(state_, content));
    resultsArea_ = makeResultsArea();
    column->addWidget(resultsArea_, 1);
    // The empty state is told the keys of Open Source A so it can name them.
    emptyState_ = new EmptyStateView(state_, keysOf(*commands_->openSourceA), content);
    column->addWidget(emptyState_, 1);

    auto* detail = new LayeredStack;
    detail->setObjectName(QStringLiteral("detailArea"));
    detail->addLayer(content);
    detail->addLayer(new WorkingOverlay(state_));
    // The overlay and the toast each span the whole detail area above the content column.
    detail->addLayer(new ToastView(state_));
    return detail;
}

QWidget* WorkbenchView::makeResultsArea() {
    auto* area = new QWidget;
    area->setObjectName(QStringLiteral("resultsArea"));
    auto* column = new QVBoxLayout(area);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new KPISummaryStrip(state_, area));
    column->addWidget(style::makeDivider(style::DividerTone::faint, area));

    auto* split = new QSplitter(Qt::Horizontal, area);
    split->setObjectName(QStringLiteral("resultsSplit"));
    split->setChildrenCollapsible(false);
    results_ = new ResultsTableView(state_);
    results_->setObjectName(QStringLiteral("resultsTablePlace"));
    results_->setMinimumWidth(kResultsMinimum);
    split->addWidget(results_);
    inspector_ = new DetailInspectorView(state_);
    inspector_->setObjectName(QStringLiteral("detailInspectorPlace"));
    inspector_->setMinimumWidth(kInspectorMinimum);
    inspector_->setMaximumWidth(kInspectorMaximum);
    split->addWidget(inspector_);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 0);
    // At the start the results get 720 wide beside the inspector's 280; stretch factors 1 and 0
    // give later growth to the results.
    split->setSizes({kResultsMinimum + 200, kInspectorStart});
    column->addWidget(split, 1);
    return area;
}

void WorkbenchView::bindSheets() {
    // Each binding takes the window as its QObject parent, so the window owns it and no pointer is
    // kept.
    new SheetBinding(
        state_, &AppState::showingManualMatchSheet, &AppState::setShowingManualMatchSheet,
        &AppState::showingManualMatchSheetChanged,
        [this](QWidget& window) { return new ManualMatchSheet(state_, &window); }, *this, *focusKeeper_);
    new SheetBinding(
        state_, &AppState::showingSaveTemplateSheet, &AppState::setShowingSaveTemplateSheet,
        &AppState::showingSaveTemplateSheetChanged,
        [this](QWidget& window) { return new SaveTemplateSheet(state_, newTemplateName_, &window); }, *this,
        *focusKeeper_);
    new SheetBinding(
        state_, &AppState::showingFeedbackSheet, &AppState::setShowingFeedbackSheet,
        &AppState::showingFeedbackSheetChanged, [](QWidget& window) { return new FeedbackView(&window); },
        *this, *focusKeeper_);
}

// Both areas are set every time, so exactly one of them is visible after any result change.
void WorkbenchView::showResultOrEmptyState() {
    const bool hasResult = state_.result().has_value();
    resultsArea_->setVisible(hasResult);
    emptyState_->setVisible(!hasResult);
}

bool WorkbenchView::showsSidebar() const {
    // The first size belongs to the rail and is 0 only while it is collapsed.
    return sidebarSplit_->sizes().constFirst() > 0;
}

void WorkbenchView::toggleSidebar() {
    // The handle's width is taken out, so the two sizes passed below fill the splitter exactly.
    const int total = sidebarSplit_->width() - sidebarSplit_->handleWidth();
    if (showsSidebar()) {
        // The width is saved before collapsing, so the next show restores the width the user left.
        railWidth_ = rail_->width();
        sidebarSplit_->setSizes({0, total});
    } else {
        sidebarSplit_->setSizes({railWidth_, total - railWidth_});
    }
    // The toolbar's title and help follow the splitter's actual state rather than an assumed one.
    showSidebarState();
}

void WorkbenchView::showSidebarState() {
    toolbar_->setSidebarShown(showsSidebar());
}

void WorkbenchView::toggleInspector() {
    showInspector_ = !showInspector_;
    // The inspector is hidden with setVisible rather than through the splitter sizes, so the flag
    // alone decides whether it shows.
    inspector_->setVisible(showInspector_);
    toolbar_->setInspectorShown(showInspector_);
}

} // namespace tallyfold
