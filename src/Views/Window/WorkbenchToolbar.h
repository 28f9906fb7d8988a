#pragma once

#include "Views/Kit/Symbol.h"

#include <QToolBar>

class QToolButton;

namespace tallyfold {

class AppState;
class MenuCommands;

// The main window's items: the sidebar toggle at the leading edge, then Demo,
// Reconcile, Undo, Export (a menu of two exports), the inspector toggle and
// Feedback. They carry no shortcuts of their own; their help texts name the
// menu commands' keys.
class WorkbenchToolbar : public QToolBar {
    Q_OBJECT

  public:
    WorkbenchToolbar(AppState& state, const MenuCommands& commands, QWidget* parent = nullptr);

    // The toggles' titles and help follow what they show.
    void setSidebarShown(bool shown);
    void setInspectorShown(bool shown);

    QAction* sidebar;
    QAction* demo;
    QAction* reconcile;
    QAction* undo;
    QAction* exportMenu;
    QAction* exportWorkbook;
    QAction* exportCSV;
    QAction* inspector;
    QAction* feedback;

  signals:
    void sidebarToggled();
    void inspectorToggled();

  private:
    QAction* item(Symbol symbol, const QString& title, const QString& help);
    void retitle(QAction* toggle, const QString& title, const QString& help);
    void updateEnabling();

    AppState& state_;
};

} // namespace tallyfold
