#pragma once

#include <QMainWindow>

class QSplitter;

namespace tallyfold {

class AppState;
class ConfigRailView;
class FocusKeeper;
class MenuCommands;
class ResultsTableView;
class SheetBinding;
class WorkbenchToolbar;

// The main window: the configuration rail beside the detail area, the
// toolbar, the menus and the three sheets. The detail area shows the error
// banner, then the KPI strip and the results beside the inspector (or the
// empty state before the first result), with the working overlay and the
// toast laid over it. Its own view state: whether the sidebar and the
// inspector are shown and the name typed in the save-template sheet.
class WorkbenchView : public QMainWindow {
    Q_OBJECT

  public:
    explicit WorkbenchView(AppState& state, QWidget* parent = nullptr);

    MenuCommands& commands() const { return *commands_; }
    WorkbenchToolbar& toolbar() const { return *toolbar_; }
    bool showInspector() const { return showInspector_; }
    bool showsSidebar() const;
    // Where the keys go back to after a sheet or a panel.
    FocusKeeper& focusKeeper() const { return *focusKeeper_; }

  signals:
    void preferencesRequested();

  private:
    QWidget* makeDetailArea();
    QWidget* makeResultsArea();
    void bindSheets();
    void showResultOrEmptyState();
    void toggleInspector();
    void toggleSidebar();
    void showSidebarState();

    AppState& state_;
    MenuCommands* commands_;
    WorkbenchToolbar* toolbar_;
    FocusKeeper* focusKeeper_;
    QSplitter* sidebarSplit_ = nullptr;
    ConfigRailView* rail_ = nullptr;
    int railWidth_; // before the sidebar was collapsed
    QWidget* emptyState_ = nullptr;
    QWidget* resultsArea_ = nullptr;
    ResultsTableView* results_ = nullptr;
    QWidget* inspector_ = nullptr;
    bool showInspector_ = true;
    QString newTemplateName_;
};

} // namespace tallyfold
