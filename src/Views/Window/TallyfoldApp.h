#pragma once

#include "App/AppState.h"
#include "Views/Settings/SettingsView.h"
#include "Views/Window/DesktopFileRevealer.h"
#include "Views/Window/FileDialogPanels.h"

#include <QObject>
#include <memory>

namespace tallyfold {

class WorkbenchView;

// The application: the one workbench state with the desktop's services, the
// main window and the one settings window, opened from Edit ▸ Preferences…
// and raised when it is open already. The settings window is a window of its
// own, not a child of the main window, so that a sheet or a panel open there
// never blocks it.
class TallyfoldApp : public QObject {
    Q_OBJECT

  public:
    // `services` with the desktop's file panels and file manager in place.
    explicit TallyfoldApp(AppServices services = AppServices::shared());
    ~TallyfoldApp() override;

    void show();
    void showSettings();

    AppState& state() { return *state_; }
    WorkbenchView& window() { return *window_; }
    SettingsView* settings() const { return settings_.get(); }

  private:
    FileDialogPanels panels_;
    DesktopFileRevealer revealer_;
    std::unique_ptr<AppState> state_;
    std::unique_ptr<WorkbenchView> window_;
    std::unique_ptr<SettingsView> settings_;
};

} // namespace tallyfold
