/*
 * Implements the file panels with Qt's file dialogs, parented to window_. Both start in the user's
 * documents folder, or in the home folder when none is reported. The open panel uses the static
 * convenience dialog. The save panel builds its own dialog so it can set the default suffix and
 * the proposed name. Cancelling either yields no path.
 */
#include "Views/FileDialogPanels.h"

#include <QFileDialog>
#include <QStandardPaths>

namespace tallyfold {
namespace {

std::filesystem::path pathOf(const QString& file) {
    return std::filesystem::path(file.toStdString());
}

QString documentsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QDir::homePath() : documents;
}

} // namespace

QString nameFilter(const std::vector<std::string>& extensions) {
    QStringList patterns;
    for (const std::string& extension : extensions) {
        patterns.append(QStringLiteral("*.") + QString::fromStdString(extension));
    }
    // Only exactly one "xlsx" extension is labelled as workbooks: {"xlsx"} gives "Excel workbooks
    // (*.xlsx)", while {"csv","tsv"} gives "CSV files (*.csv *.tsv)".
    const bool workbook = extensions.size() == 1 && extensions.front() == "xlsx";
    const QString kind = workbook ? QObject::tr("Excel workbooks") : QObject::tr("CSV files");
    return kind + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

std::optional<std::filesystem::path> FileDialogPanels::runOpenPanel(const OpenPanelRequest& request) {
    const QString file =
        QFileDialog::getOpenFileName(window_, QString::fromStdString(request.title), documentsFolder(),
                                     nameFilter(request.allowedExtensions));
    // An empty string is what the dialog returns when it is cancelled.
    if (file.isEmpty()) {
        return std::nullopt;
    }
    return pathOf(file);
}

std::optional<std::filesystem::path> FileDialogPanels::runSavePanel(const SavePanelRequest& request) {
    QFileDialog dialog(window_, QString::fromStdString(request.title), documentsFolder(),
                       nameFilter({request.allowedExtension}));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // A name typed without the extension gets it, as the filter promises.
    dialog.setDefaultSuffix(QString::fromStdString(request.allowedExtension));
    dialog.selectFile(QString::fromStdString(request.proposedFileName));
    // The dialog must have been accepted and must also report a selected file before its first
    // entry is used.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return pathOf(dialog.selectedFiles().constFirst());
}

} // namespace tallyfold
