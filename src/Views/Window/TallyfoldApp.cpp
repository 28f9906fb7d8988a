#include "Views/Window/TallyfoldApp.h"

#include "Views/Settings/SettingsView.h"
#include "Views/Window/FocusKeeper.h"
#include "Views/Window/MenuCommands.h"
#include "Views/Window/WorkbenchView.h"

#include <QApplication>

namespace tallyfold {
namespace {

AppServices desktopServices(AppServices services, FilePanels& panels, FileRevealer& revealer) {
    services.panels = &panels;
    services.revealer = &revealer;
    return services;
}

} // namespace

TallyfoldApp::TallyfoldApp(AppServices services)
    : state_(std::make_unique<AppState>(desktopServices(services, panels_, revealer_))),
      window_(std::make_unique<WorkbenchView>(*state_)) {
    panels_.setWindow(window_.get(), &window_->focusKeeper());
    connect(window_.get(), &WorkbenchView::preferencesRequested, this, &TallyfoldApp::showSettings);
    connect(&window_->commands(), &MenuCommands::quitRequested, qApp, &QApplication::closeAllWindows);
}

TallyfoldApp::~TallyfoldApp() = default;

void TallyfoldApp::show() {
    window_->resize(1280, 800);
    window_->show();
}

void TallyfoldApp::showSettings() {
    if (!settings_) {
        settings_ = std::make_unique<SettingsView>(*state_);
        settings_->setWindowFlag(Qt::Dialog);
        // It stays open while the user works in the main window; the program
        // ends with the main window all the same.
        settings_->setAttribute(Qt::WA_QuitOnClose, false);
        // The settings window's menu shortcut works there too.
        settings_->addAction(window_->commands().preferences);
    }
    settings_->show();
    settings_->raise();
    settings_->activateWindow();
}

} // namespace tallyfold
