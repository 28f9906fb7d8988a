#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tallyfold {

// What a panel picks a file for. Statements for one side usually sit in one
// folder and exports go to another, so each purpose starts where it was last
// used.
enum class PanelPurpose { sourceA, sourceB, exports };

struct OpenPanelRequest {
    std::string title;
    std::vector<std::string> allowedExtensions; // without the dot: "csv"
    PanelPurpose purpose;
    friend bool operator==(const OpenPanelRequest&, const OpenPanelRequest&) = default;
};

struct SavePanelRequest {
    std::string title;
    std::string proposedFileName;
    std::string allowedExtension;
    PanelPurpose purpose;
    friend bool operator==(const SavePanelRequest&, const SavePanelRequest&) = default;
};

// The modal open and save panels. Each returns the chosen location, or none when
// the user dismissed the panel.
class FilePanels {
  public:
    virtual ~FilePanels() = default;
    virtual std::optional<std::filesystem::path> runOpenPanel(const OpenPanelRequest& request) = 0;
    virtual std::optional<std::filesystem::path> runSavePanel(const SavePanelRequest& request) = 0;
};

// Shows a written file selected in the desktop's file manager.
class FileRevealer {
  public:
    virtual ~FileRevealer() = default;
    virtual void reveal(const std::filesystem::path& file) = 0;
};

} // namespace tallyfold
