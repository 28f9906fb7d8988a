/*
 * Runs the desktop file dialogs for open and save requests. Both panels build a QFileDialog with
 * the request's title, the start folder from startFolderFor and a filter from nameFilter, then
 * share run. run makes the dialog window-modal and brackets exec with the FocusKeeper's keep and
 * giveBack. On a choice it records the file in folders_ under the purpose, so the next dialog for
 * that purpose can start there.
 */
#include "Views/Window/FileDialogPanels.h"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

namespace tallyfold {
namespace {

std::filesystem::path pathOf(const QString& file) {
    return std::filesystem::path(file.toStdString());
}

} // namespace

// Example: {"csv", "tsv"} gives "CSV files (*.csv *.tsv)". Only a list that is exactly {"xlsx"} is
// named as workbooks; any other list, even one holding "xlsx", is labelled as CSV files.
QString nameFilter(const std::vector<std::string>& extensions) {
    QStringList patterns;
    for (const std::string& extension : extensions) {
        patterns.append(QStringLiteral("*.") + QString::fromStdString(extension));
    }
    const bool workbook = extensions.size() == 1 && extensions.front() == "xlsx";
    const QString kind = workbook ? QObject::tr("Excel workbooks") : QObject::tr("CSV files");
    return kind + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

QString FileDialogPanels::startFolderFor(PanelPurpose purpose) const {
    // The purpose's last-used folder, Documents and the home folder are passed to startFolder,
    // which picks among them.
    const std::filesystem::path folder =
        startFolder(folders_.lastUsed(purpose),
                    pathOf(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)),
                    pathOf(QDir::homePath()));
    return QString::fromStdString(folder.string());
}

std::optional<std::filesystem::path> FileDialogPanels::run(QFileDialog& dialog, PanelPurpose purpose) {
    dialog.setWindowModality(Qt::WindowModal);
    if (focus_) {
        focus_->keep();
    }
    // A dialog that is accepted with no selected file counts as cancelled. giveBack runs after
    // exec returns, whatever the outcome.
    const bool chosen = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    if (focus_) {
        focus_->giveBack();
    }
    if (!chosen) {
        return std::nullopt;
    }
    const std::filesystem::path file = pathOf(dialog.selectedFiles().constFirst());
    // The folder is remembered only when a file is chosen; cancelling keeps the earlier one.
    folders_.remember(purpose, file);
    return file;
}

std::optional<std::filesystem::path> FileDialogPanels::runOpenPanel(const OpenPanelRequest& request) {
    // Started in an existing folder, the dialog leaves its name field empty.
    QFileDialog dialog(window_, QString::fromStdString(request.title), startFolderFor(request.purpose),
                       nameFilter(request.allowedExtensions));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // ExistingFile accepts a single file that exists, so run's constFirst is the whole choice.
    dialog.setFileMode(QFileDialog::ExistingFile);
    return run(dialog, request.purpose);
}

std::optional<std::filesystem::path> FileDialogPanels::runSavePanel(const SavePanelRequest& request) {
    QFileDialog dialog(window_, QString::fromStdString(request.title), startFolderFor(request.purpose),
                       nameFilter({request.allowedExtension}));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // A name typed without the extension gets it, as the filter promises.
    dialog.setDefaultSuffix(QString::fromStdString(request.allowedExtension));
    // The proposed name is filled in within the start folder, ready to be edited.
    dialog.selectFile(QString::fromStdString(request.proposedFileName));
    return run(dialog, request.purpose);
}

} // namespace tallyfold
