#pragma once

#include "App/FilePanels.h"

namespace tallyfold {

// Shows a written file selected in the desktop's file manager through the
// freedesktop FileManager1 service; without one, opens its folder.
class DesktopFileRevealer final : public FileRevealer {
  public:
    void reveal(const std::filesystem::path& file) override;
};

} // namespace tallyfold
