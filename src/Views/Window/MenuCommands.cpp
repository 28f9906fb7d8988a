/*
 * Creates the application's commands as QActions owned by this object and connects each one to an
 * AppState call, or to a signal for the window (quit, preferences). updateEnabling keeps the
 * export, manual match, undo and run commands in step with the state: it runs on five state
 * signals and once at construction. fill places these same action objects in a menu bar's File,
 * Edit, Reconcile and Help menus, so their enabled state shows there too. keysOf gives a command's
 * shortcut as the platform writes it.
 */
#include "Views/Window/MenuCommands.h"

#include "App/AppState.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace tallyfold {

MenuCommands::MenuCommands(AppState& state, QObject* parent) : QObject(parent), state_(state) {
    openSourceA = command(tr("Open Source A CSV\u2026"), QKeySequence(Qt::CTRL | Qt::Key_O));
    openSourceB = command(tr("Open Source B CSV\u2026"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
    loadDemo = command(tr("Load Demo (Stripe Payouts vs Mercury Bank)"));
    exportWorkbook = command(tr("Export Audit Workbook (.xlsx)\u2026"), QKeySequence(Qt::CTRL | Qt::Key_E));
    exportCSV = command(tr("Export CSV Report\u2026"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
    quit = command(tr("Quit"), QKeySequence(Qt::CTRL | Qt::Key_Q));
    // The quit and preferences roles let Qt move these two commands to where the platform expects
    // them, such as the application menu on macOS.
    quit->setMenuRole(QAction::QuitRole);
    undo = command(tr("Undo Reconciliation Action"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    preferences = command(tr("Preferences\u2026"), QKeySequence(Qt::CTRL | Qt::Key_Comma));
    preferences->setMenuRole(QAction::PreferencesRole);
    runReconciliation = command(tr("Run Reconciliation"), QKeySequence(Qt::CTRL | Qt::Key_R));
    findInResults = command(tr("Find in Results"), QKeySequence(Qt::CTRL | Qt::Key_F));
    manualMatch = command(tr("Manual Match Selected\u2026"));
    sendFeedback = command(tr("Send Feedback / Report Bug\u2026"));

    connect(openSourceA, &QAction::triggered, this, [this] { state_.openFilePanel(SourceSide::sourceA); });
    connect(openSourceB, &QAction::triggered, this, [this] { state_.openFilePanel(SourceSide::sourceB); });
    connect(loadDemo, &QAction::triggered, this, [this] { state_.loadDemoDataset(); });
    connect(exportWorkbook, &QAction::triggered, this, [this] { state_.exportAuditXLSX(); });
    connect(exportCSV, &QAction::triggered, this, [this] { state_.exportCSV(); });
    connect(quit, &QAction::triggered, this, &MenuCommands::quitRequested);
    connect(undo, &QAction::triggered, this, [this] { state_.undo(); });
    connect(preferences, &QAction::triggered, this, &MenuCommands::preferencesRequested);
    connect(runReconciliation, &QAction::triggered, this, [this] { state_.runReconciliation(); });
    connect(findInResults, &QAction::triggered, this,
            [this] { state_.setSearchFocusTrigger(state_.searchFocusTrigger() + 1); });
    connect(manualMatch, &QAction::triggered, this, [this] { state_.setShowingManualMatchSheet(true); });
    connect(sendFeedback, &QAction::triggered, this, [this] { state_.setShowingFeedbackSheet(true); });

    // All five signals lead to the same slot, which re-derives every enabled flag from the state
    // at once.
    for (auto changed : {&AppState::resultChanged, &AppState::undoStackChanged, &AppState::tableAChanged,
                         &AppState::tableBChanged, &AppState::isWorkingChanged}) {
        connect(&state_, changed, this, &MenuCommands::updateEnabling);
    }
    // No signal has fired yet, so the first enabling is set here by hand.
    updateEnabling();
}

QAction* MenuCommands::command(const QString& text, const QKeySequence& shortcut) {
    auto* action = new QAction(text, this);
    action->setShortcut(shortcut);
    // The window's menu bar carries the actions; the shortcuts work wherever
    // the focus is inside that window.
    action->setShortcutContext(Qt::WindowShortcut);
    return action;
}

void MenuCommands::updateEnabling() {
    const bool hasResult = state_.result().has_value();
    exportWorkbook->setEnabled(hasResult);
    exportCSV->setEnabled(hasResult);
    manualMatch->setEnabled(hasResult);
    undo->setEnabled(state_.canUndo());
    // Running needs both sources loaded and no work in progress.
    runReconciliation->setEnabled(state_.hasBothSources() && !state_.isWorking());
}

void MenuCommands::fill(QMenuBar& bar) const {
    QMenu* file = bar.addMenu(tr("&File"));
    file->addAction(openSourceA);
    file->addAction(openSourceB);
    file->addSeparator();
    file->addAction(loadDemo);
    file->addSeparator();
    file->addAction(exportWorkbook);
    file->addAction(exportCSV);
    file->addSeparator();
    file->addAction(quit);

    QMenu* edit = bar.addMenu(tr("&Edit"));
    edit->addAction(undo);
    edit->addSeparator();
    edit->addAction(preferences);

    QMenu* reconcile = bar.addMenu(tr("&Reconcile"));
    reconcile->addAction(runReconciliation);
    reconcile->addAction(findInResults);
    reconcile->addSeparator();
    reconcile->addAction(manualMatch);

    QMenu* help = bar.addMenu(tr("&Help"));
    help->addSeparator();
    help->addAction(sendFeedback);
}

QString keysOf(const QAction& command) {
    // A command with no shortcut, such as loadDemo, gives an empty string.
    return command.shortcut().toString(QKeySequence::NativeText);
}

} // namespace tallyfold
