/*
 * Builds the toolbar's actions and wires each one to an AppState operation, to the feedback sheet
 * flag, or, for the two pane toggles, to a signal the window handles. Help texts take the matching
 * menu command's keys through keysOf, so a shortcut is named in one place only. Enabling is
 * recomputed from the state whenever the result, the undo stack, either source table or the
 * working flag changes.
 */
#include "Views/Window/WorkbenchToolbar.h"

#include "App/AppState.h"
#include "Views/Kit/TintedSymbols.h"
#include "Views/Window/MenuCommands.h"

#include <QMenu>
#include <QToolButton>

namespace tallyfold {
namespace {

// The symbols in the text's colour, so they read on light and dark toolbars
// alike whatever icon theme the desktop has.
QIcon symbolIcon(Symbol symbol) {
    return style::symbolIcon(symbol, style::Tint::primary);
}

} // namespace

WorkbenchToolbar::WorkbenchToolbar(AppState& state, const MenuCommands& commands, QWidget* parent)
    : QToolBar(tr("Toolbar"), parent), state_(state) {
    setObjectName(QStringLiteral("workbenchToolbar"));
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setIconSize(QSize(16, 16));

    // The toggle is created without a title, and setSidebarShown fills in its title and help.
    // Passing true matches the sidebar the window shows at start.
    sidebar = item(Symbol::sidebarLeft, {}, {});
    setSidebarShown(true);
    demo = item(Symbol::sparkles, tr("Demo"), tr("Load 1-Click Demo (Stripe Payouts vs Mercury Bank)"));
    reconcile = item(Symbol::playFill, tr("Reconcile"),
                     tr("Run deterministic reconciliation (%1)").arg(keysOf(*commands.runReconciliation)));
    undo = item(Symbol::arrowUturnBackward, tr("Undo"),
                tr("Undo last Approve, Reject, Unlink, or Manual Match (%1)").arg(keysOf(*commands.undo)));
    exportMenu = item(Symbol::squareAndArrowUp, tr("Export"),
                      tr("Export Audit .xlsx workbook (%1) or CSV report (%2)")
                          .arg(keysOf(*commands.exportWorkbook), keysOf(*commands.exportCSV)));
    auto* exports = new QMenu(this);
    exportWorkbook = exports->addAction(tr("Audit Workbook (.xlsx)\u2026"));
    exportCSV = exports->addAction(tr("Clean CSV Report (.csv)\u2026"));
    exportWorkbook->setIcon(symbolIcon(Symbol::tablecells));
    exportCSV->setIcon(symbolIcon(Symbol::docText));
    exportMenu->setMenu(exports);
    // widgetForAction may give null or a widget that is not a QToolButton; the cast guards both
    // cases.
    if (auto* button = qobject_cast<QToolButton*>(widgetForAction(exportMenu))) {
        // The Export action has no handler of its own, so a click anywhere on the button opens the
        // menu instead of doing nothing.
        button->setPopupMode(QToolButton::InstantPopup);
    }
    inspector = item(Symbol::sidebarRight, {}, {});
    feedback = item(Symbol::bubbleLeftAndExclamationmarkBubbleRight, tr("Feedback"),
                    tr("Send Feedback or Report a Bug"));
    // Called only after the inspector item exists, because retitle dereferences the action.
    setInspectorShown(true);

    connect(demo, &QAction::triggered, this, [this] { state_.loadDemoDataset(); });
    connect(reconcile, &QAction::triggered, this, [this] { state_.runReconciliation(); });
    connect(undo, &QAction::triggered, this, [this] { state_.undo(); });
    connect(exportWorkbook, &QAction::triggered, this, [this] { state_.exportAuditXLSX(); });
    connect(exportCSV, &QAction::triggered, this, [this] { state_.exportCSV(); });
    // The toggles only signal. The window changes the panes and then calls setSidebarShown or
    // setInspectorShown back.
    connect(sidebar, &QAction::triggered, this, &WorkbenchToolbar::sidebarToggled);
    connect(inspector, &QAction::triggered, this, &WorkbenchToolbar::inspectorToggled);
    connect(feedback, &QAction::triggered, this, [this] { state_.setShowingFeedbackSheet(true); });

    // Each of these signals reruns the full enabling check. A new condition in updateEnabling
    // needs its signal added here, or it goes stale.
    for (auto changed : {&AppState::resultChanged, &AppState::undoStackChanged, &AppState::tableAChanged,
                         &AppState::tableBChanged, &AppState::isWorkingChanged}) {
        connect(&state_, changed, this, &WorkbenchToolbar::updateEnabling);
    }
    updateEnabling();
}

// Adds a button whose title and help are also given to screen readers. The toggles pass an empty
// title that retitle replaces later.
QAction* WorkbenchToolbar::item(Symbol symbol, const QString& title, const QString& help) {
    QAction* action = addAction(symbolIcon(symbol), title);
    action->setToolTip(help);
    if (QWidget* button = widgetForAction(action)) {
        button->setAccessibleName(title);
        button->setAccessibleDescription(help);
        // Reachable with Tab, first in the window's order.
        button->setFocusPolicy(Qt::TabFocus);
    }
    return action;
}

void WorkbenchToolbar::setSidebarShown(bool shown) {
    retitle(sidebar, shown ? tr("Hide Sidebar") : tr("Show Sidebar"),
            shown ? tr("Hide the sources, rules and templates sidebar")
                  : tr("Show the sources, rules and templates sidebar"));
}

void WorkbenchToolbar::setInspectorShown(bool shown) {
    retitle(inspector, shown ? tr("Hide Inspector") : tr("Show Inspector"),
            shown ? tr("Hide exact-cents detail inspector") : tr("Show exact-cents detail inspector"));
}

// Text, tooltip and the button's accessible name and description change together, so screen
// readers hear the same title that is shown.
void WorkbenchToolbar::retitle(QAction* toggle, const QString& title, const QString& help) {
    toggle->setText(title);
    toggle->setToolTip(help);
    if (QWidget* button = widgetForAction(toggle)) {
        button->setAccessibleName(title);
        button->setAccessibleDescription(help);
    }
}

// Demo and Reconcile wait while a task runs, and Reconcile also needs both sources. Undo follows
// only the stack, and Export only whether a result exists, so work in progress blocks neither.
void WorkbenchToolbar::updateEnabling() {
    const bool working = state_.isWorking();
    demo->setEnabled(!working);
    reconcile->setEnabled(state_.hasBothSources() && !working);
    undo->setEnabled(state_.canUndo());
    exportMenu->setEnabled(state_.result().has_value());
}

} // namespace tallyfold
