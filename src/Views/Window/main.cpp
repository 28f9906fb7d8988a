/*
 * Starts the desktop program: if startup::hasDisplay reports no display it prints a message to
 * stderr and returns 1, before any Qt object exists. Otherwise it runs two process-wide set-up
 * calls, then builds the QApplication, sets its names, fallback icon theme and WorkbenchStyle,
 * shows the top-level app object and returns whatever the event loop returns.
 */
#include "Platform/FileSizeSignal.h"
#include "Platform/FreedMemory.h"
#include "Views/Kit/SymbolIcons.h"
#include "Views/Kit/WorkbenchStyle.h"
#include "Views/Window/Startup.h"
#include "Views/Window/TallyfoldApp.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv) {
    using namespace tallyfold;
    if (!startup::hasDisplay()) {
        std::fputs("tallyfold: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                   "start it from a desktop session.\n",
                   stderr);
        return 1;
    }
    keepFreedMemory();
    ignoreFileSizeSignal();

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tallyfold"));
    QApplication::setDesktopFileName(QStringLiteral("org.tallyfold.Tallyfold"));
    icons::installFallbackTheme();
    QApplication::setStyle(new style::WorkbenchStyle);
    TallyfoldApp app;
    app.show();
    return QApplication::exec();
}
