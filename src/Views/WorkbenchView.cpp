/*
 * Builds the main window around one AppState. MenuCommands fills the menu bar and is shared with
 * the toolbar. A horizontal splitter holds the config rail and a layered detail area. The detail
 * area stacks the content column, the working overlay and the toast. The content column holds the
 * error banner, the results area (KPI strip, results table, inspector) and the empty state. Only
 * one of the results area and the empty state is visible at a time, following
 * AppState::resultChanged. Three sheets are tied to AppState flags through SheetBinding. The
 * inspector's visibility is toggled from the toolbar, which is told the new state.
 */
#include "Views/WorkbenchView.h"

#include "App/AppState.h"
#include "Views/ConfigRailView.h"
#include "Views/EmptyStateView.h"
#include "Views/ErrorBanner.h"
#include "Views/FeedbackView.h"
#include "Views/KPISummaryStrip.h"
#include "Views/LayeredStack.h"
#include "Views/ManualMatchSheet.h"
#include "Views/MatchDetailView.h"
#include "Views/MenuCommands.h"
#include "Views/ResultsTableView.h"
#include "Views/SaveTemplateSheet.h"
#include "Views/SheetBinding.h"
#include "Views/Style.h"
#include "Views/ToastView.h"
#include "Views/WorkbenchToolbar.h"
#include "Views/WorkingOverlay.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QSplitter>
#include <QVBoxLayout>

namespace tallyfold {
namespace {

// Pane width limits in pixels, applied as minimum and maximum widths on the rail, results table
// and inspector; the start sizes passed to setSizes are derived from them.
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

// toolbar_ is built from *commands_, so commands_ has to be initialised first; member initialisers
// run in the order of declaration, so that order in the header matters.
WorkbenchView::WorkbenchView(AppState& state, QWidget* parent)
    : QMainWindow(parent), state_(state), commands_(new MenuCommands(state, this)),
      toolbar_(new WorkbenchToolbar(state, *commands_, this)) {
    setWindowTitle(QStringLiteral("Tallyfold"));
    // menuBar() creates the window's menu bar on first use, and fill adds the command menus to it.
    commands_->fill(*menuBar());
    // Title and toolbar share one band.
    setUnifiedTitleAndToolBarOnMac(true);
    addToolBar(Qt::TopToolBarArea, toolbar_);
    // Re-emits the menu's preferences request as this window's own signal, so whoever owns the
    // window can handle it.
    connect(commands_, &MenuCommands::preferencesRequested, this, &WorkbenchView::preferencesRequested);
    connect(toolbar_, &WorkbenchToolbar::inspectorToggled, this, &WorkbenchView::toggleInspector);

    sidebarSplit_ = new QSplitter(Qt::Horizontal, this);
    sidebarSplit_->setObjectName(QStringLiteral("sidebarSplit"));
    // No child collapses by default; the rail alone is allowed to collapse below, once it has been
    // added at index 0.
    sidebarSplit_->setChildrenCollapsible(false);
    auto* rail = new ConfigRailView(state_);
    rail->setObjectName(QStringLiteral("configRailPlace"));
    rail->setMinimumWidth(kSidebarMinimum);
    rail->setMaximumWidth(kSidebarMaximum);
    sidebarSplit_->addWidget(rail);
    sidebarSplit_->addWidget(makeDetailArea());
    // setCollapsible and setStretchFactor take a widget index, so they can only run after both
    // widgets have been added.
    sidebarSplit_->setCollapsible(0, true);
    sidebarSplit_->setCollapsible(1, false);
    // Stretch 0 on the rail and 1 on the detail area gives all extra width from resizing to the
    // detail area.
    sidebarSplit_->setStretchFactor(0, 0);
    sidebarSplit_->setStretchFactor(1, 1);
    // The sizes add up to the 1120 minimum width set below: 270 for the rail and 850 for the
    // detail area.
    sidebarSplit_->setSizes({kSidebarStart, 1120 - kSidebarStart});
    sidebarSplit_->setMinimumSize(1120, 700);
    setCentralWidget(sidebarSplit_);

    // Each binding is handed *this as the window, and the sheets it builds use that window as
    // their parent.
    bindSheets();
    // Connected first and then called once, so the initial visibility matches a result that is
    // already present.
    connect(&state_, &AppState::resultChanged, this, &WorkbenchView::showResultOrEmptyState);
    showResultOrEmptyState();
}

// Sets resultsArea_ and emptyState_, which showResultOrEmptyState depends on, so this has to run
// before that method's first call.
QWidget* WorkbenchView::makeDetailArea() {
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("contentColumn"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new ErrorBanner(state_, content));
    resultsArea_ = makeResultsArea();
    column->addWidget(resultsArea_, 1);
    // The empty state is passed the key sequence of the open-source-A action, so commands_ must
    // already exist at this point.
    emptyState_ = new EmptyStateView(state_, keysOf(*commands_->openSourceA), content);
    // Both widgets get stretch 1 in the same column; showResultOrEmptyState hides one of them, so
    // the visible one takes the space.
    column->addWidget(emptyState_, 1);

    // Layers are added in this order: content, then the working overlay, then the toast.
    auto* detail = new LayeredStack;
    detail->setObjectName(QStringLiteral("detailArea"));
    detail->addLayer(content);
    detail->addLayer(new WorkingOverlay(state_));
    detail->addLayer(new ToastView(state_));
    return detail;
}

// Sets inspector_, which toggleInspector later shows and hides.
QWidget* WorkbenchView::makeResultsArea() {
    auto* area = new QWidget;
    area->setObjectName(QStringLiteral("resultsArea"));
    auto* column = new QVBoxLayout(area);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new KPISummaryStrip(state_, area));
    column->addWidget(new style::Divider(area));

    auto* split = new QSplitter(Qt::Horizontal, area);
    split->setObjectName(QStringLiteral("resultsSplit"));
    split->setChildrenCollapsible(false);
    auto* results = new ResultsTableView(state_);
    results->setObjectName(QStringLiteral("resultsTablePlace"));
    results->setMinimumWidth(kResultsMinimum);
    split->addWidget(results);
    inspector_ = new DetailInspectorView(state_);
    inspector_->setObjectName(QStringLiteral("detailInspectorPlace"));
    inspector_->setMinimumWidth(kInspectorMinimum);
    inspector_->setMaximumWidth(kInspectorMaximum);
    split->addWidget(inspector_);
    // Extra width goes to the results table; the inspector keeps its width between 280 and 380.
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 0);
    // The results table starts 200 wider than its minimum, at 720, and the inspector at its 280
    // minimum.
    split->setSizes({kResultsMinimum + 200, kInspectorStart});
    column->addWidget(split, 1);
    return area;
}

// Each SheetBinding ties one AppState flag, its setter and its change signal to a factory that
// builds the sheet on a given window. The bindings are not stored here. The save-template factory
// passes newTemplateName_ to each sheet it builds.
void WorkbenchView::bindSheets() {
    new SheetBinding(
        state_, &AppState::showingManualMatchSheet, &AppState::setShowingManualMatchSheet,
        &AppState::showingManualMatchSheetChanged,
        [this](QWidget& window) { return new ManualMatchSheet(state_, &window); }, *this);
    new SheetBinding(
        state_, &AppState::showingSaveTemplateSheet, &AppState::setShowingSaveTemplateSheet,
        &AppState::showingSaveTemplateSheetChanged,
        [this](QWidget& window) { return new SaveTemplateSheet(state_, newTemplateName_, &window); }, *this);
    new SheetBinding(
        state_, &AppState::showingFeedbackSheet, &AppState::setShowingFeedbackSheet,
        &AppState::showingFeedbackSheetChanged, [](QWidget& window) { return new FeedbackView(&window); },
        *this);
}

// The result is optional. Having a value shows the results area, and having none shows the empty
// state instead.
void WorkbenchView::showResultOrEmptyState() {
    const bool hasResult = state_.result().has_value();
    resultsArea_->setVisible(hasResult);
    emptyState_->setVisible(!hasResult);
}

// Flips the stored flag, then applies it to both the inspector and the toolbar's control, so the
// two stay in agreement.
void WorkbenchView::toggleInspector() {
    showInspector_ = !showInspector_;
    inspector_->setVisible(showInspector_);
    toolbar_->setInspectorShown(showInspector_);
}

} // namespace tallyfold
