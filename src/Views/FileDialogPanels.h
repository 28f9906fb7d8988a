#pragma once

#include "App/FilePanels.h"

#include <QPointer>
#include <QWidget>

namespace tallyfold {

// The open and save panels as the desktop's file dialogs, modal over the main
// window, with a name filter for the allowed extensions and the proposed
// file name in the documents folder.
class FileDialogPanels final : public FilePanels {
  public:
    void setWindow(QWidget* window) { window_ = window; }
    std::optional<std::filesystem::path> runOpenPanel(const OpenPanelRequest& request) override;
    std::optional<std::filesystem::path> runSavePanel(const SavePanelRequest& request) override;

  private:
    QPointer<QWidget> window_;
};

// "CSV files (*.csv *.tsv *.txt)", "Excel workbooks (*.xlsx)": the dialog's
// filter for files with these extensions.
QString nameFilter(const std::vector<std::string>& extensions);

} // namespace tallyfold
