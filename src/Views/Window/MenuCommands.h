#pragma once

#include <QKeySequence>
#include <QObject>

class QAction;
class QMenuBar;

namespace tallyfold {

class AppState;

// The menu commands with their shortcuts. Each command calls a state operation
// or sets a state field, and each enabling rule follows the state's signals.
// Preferences and Quit belong to the application and are only announced.
class MenuCommands : public QObject {
    Q_OBJECT

  public:
    explicit MenuCommands(AppState& state, QObject* parent = nullptr);

    // Fills an empty menu bar: File, Edit, Reconcile, Help.
    void fill(QMenuBar& bar) const;

    QAction* openSourceA;
    QAction* openSourceB;
    QAction* loadDemo;
    QAction* exportWorkbook;
    QAction* exportCSV;
    QAction* quit;
    QAction* undo;
    QAction* preferences;
    QAction* runReconciliation;
    QAction* findInResults;
    QAction* manualMatch;
    QAction* sendFeedback;

  signals:
    void preferencesRequested();
    void quitRequested();

  private:
    QAction* command(const QString& text, const QKeySequence& shortcut = {});
    void updateEnabling();

    AppState& state_;
};

// The command's shortcut in this desktop's key names ("Ctrl+Shift+E"): the
// help texts of buttons name the menu's keys through it, so they never drift.
QString keysOf(const QAction& command);

} // namespace tallyfold
