#pragma once

#include "App/FilePanels.h"
#include "Views/PanelFolders.h"

#include <QPointer>
#include <QWidget>

class QFileDialog;

namespace tallyfold {

// The open and save panels as the desktop's file dialogs, modal over the main
// window, with a name filter for the allowed extensions. Each purpose starts
// in the folder last used for it (see startFolder); the save panel proposes
// the request's file name there.
class FileDialogPanels final : public FilePanels {
  public:
    void setWindow(QWidget* window) { window_ = window; }
    std::optional<std::filesystem::path> runOpenPanel(const OpenPanelRequest& request) override;
    std::optional<std::filesystem::path> runSavePanel(const SavePanelRequest& request) override;

  private:
    QString startFolderFor(PanelPurpose purpose) const;
    std::optional<std::filesystem::path> run(QFileDialog& dialog, PanelPurpose purpose);

    QPointer<QWidget> window_;
    PanelFolders folders_;
};

// "CSV files (*.csv *.tsv *.txt)", "Excel workbooks (*.xlsx)": the dialog's
// filter for files with these extensions.
QString nameFilter(const std::vector<std::string>& extensions);

} // namespace tallyfold
