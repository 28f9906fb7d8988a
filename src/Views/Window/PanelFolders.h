#pragma once

#include "App/FilePanels.h"

#include <filesystem>
#include <map>
#include <optional>

namespace tallyfold {

// The folder a panel starts in: the one last used for its purpose while it
// still exists, else the documents folder when there is one, else home.
// Desktops name a documents folder whether or not it was ever made, and a
// panel told to start in a missing folder shows its name as the file name.
std::filesystem::path startFolder(const std::optional<std::filesystem::path>& lastUsed,
                                  const std::filesystem::path& documents, const std::filesystem::path& home);

// The folders in which files were last picked or saved, one per purpose, for
// this run of the program only.
class PanelFolders {
  public:
    std::optional<std::filesystem::path> lastUsed(PanelPurpose purpose) const;
    // Remembers the folder that holds `chosenFile`.
    void remember(PanelPurpose purpose, const std::filesystem::path& chosenFile);

  private:
    std::map<PanelPurpose, std::filesystem::path> folders_;
};

} // namespace tallyfold
