#pragma once

#include "App/FilePanels.h"
#include "Views/Window/FocusKeeper.h"
#include "Views/Window/PanelFolders.h"

#include <QPointer>
#include <QWidget>

class QFileDialog;

namespace tallyfold {

class FocusKeeper;

// The open and save panels as the desktop's file dialogs, modal over the main
// window only (the settings window stays usable), with a name filter for the
// allowed extensions. Each purpose starts in the folder last used for it (see
// startFolder); the save panel proposes the request's file name there. The
// keys go back where they were when a panel closes.
class FileDialogPanels final : public FilePanels {
  public:
    void setWindow(QWidget* window, FocusKeeper* focus) {
        window_ = window;
        focus_ = focus;
    }
    std::optional<std::filesystem::path> runOpenPanel(const OpenPanelRequest& request) override;
    std::optional<std::filesystem::path> runSavePanel(const SavePanelRequest& request) override;

  private:
    QString startFolderFor(PanelPurpose purpose) const;
    std::optional<std::filesystem::path> run(QFileDialog& dialog, PanelPurpose purpose);

    QPointer<QWidget> window_;
    QPointer<FocusKeeper> focus_;
    PanelFolders folders_;
};

// "CSV files (*.csv *.tsv *.txt)", "Excel workbooks (*.xlsx)": the dialog's
// filter for files with these extensions.
QString nameFilter(const std::vector<std::string>& extensions);

} // namespace tallyfold
