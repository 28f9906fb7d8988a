#include "Views/Icons.h"
#include "Views/Startup.h"
#include "Views/TallyfoldApp.h"

#include <QApplication>
#include <csignal>
#include <cstdio>

int main(int argc, char** argv) {
    using namespace tallyfold;
    if (!startup::hasDisplay()) {
        std::fputs("tallyfold: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                   "start it from a desktop session.\n",
                   stderr);
        return 1;
    }
    startup::keepFreedMemory();
    // A write past the file-size limit fails with an error the exports report;
    // the signal would end the process instead.
    std::signal(SIGXFSZ, SIG_IGN);

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tallyfold"));
    QApplication::setDesktopFileName(QStringLiteral("org.tallyfold.Tallyfold"));
    icons::installFallbackTheme();
    TallyfoldApp app;
    app.show();
    return QApplication::exec();
}
