/*
 * Asks the session bus's freedesktop FileManager1 service to show a file selected. It falls back
 * to opening the file's folder with the desktop URL handler when there is no session bus, or when
 * the call fails or times out.
 */
#include "Views/Window/DesktopFileRevealer.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace tallyfold {
namespace {

void openFolderOf(const QString& file) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(file).absolutePath()));
}

} // namespace

void DesktopFileRevealer::reveal(const std::filesystem::path& file) {
    const QString path = QString::fromStdString(file.string());
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        openFolderOf(path);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    // ShowItems takes a list of file URIs and a startup id, which is sent empty here.
    call << QStringList{QUrl::fromLocalFile(path).toString()} << QString();
    // Asynchronous, so a slow or missing file manager never holds up the window.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, 5000));
    // A reply that does not arrive within 5000 ms finishes as an error, so the folder fallback
    // also covers that case. The watcher deletes itself after either outcome.
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, [path](QDBusPendingCallWatcher* done) {
        if (done->isError()) {
            openFolderOf(path);
        }
        done->deleteLater();
    });
}

} // namespace tallyfold
