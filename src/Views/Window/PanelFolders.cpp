/*
 * Picks the folder a file panel opens in, and remembers the folder of the last file chosen for
 * each panel purpose. startFolder prefers that remembered folder while it still exists, then falls
 * back to the documents folder, then to home.
 */
#include "Views/Window/PanelFolders.h"

#include <system_error>

namespace tallyfold {
namespace {

bool isFolder(const std::filesystem::path& path) {
    std::error_code error; // an unreadable path counts as missing
    // The empty check comes first, so an empty path never reaches the filesystem; with an
    // error_code the call does not throw.
    return !path.empty() && std::filesystem::is_directory(path, error);
}

} // namespace

std::filesystem::path startFolder(const std::optional<std::filesystem::path>& lastUsed,
                                  const std::filesystem::path& documents, const std::filesystem::path& home) {
    if (lastUsed && isFolder(*lastUsed)) {
        return *lastUsed;
    }
    return isFolder(documents) ? documents : home;
}

std::optional<std::filesystem::path> PanelFolders::lastUsed(PanelPurpose purpose) const {
    const auto found = folders_.find(purpose);
    if (found == folders_.end()) {
        return std::nullopt;
    }
    return found->second;
}

void PanelFolders::remember(PanelPurpose purpose, const std::filesystem::path& chosenFile) {
    // Only the parent is kept, so choosing /a/b/report.csv stores /a/b. A later choice for the
    // same purpose overwrites it.
    folders_[purpose] = chosenFile.parent_path();
}

} // namespace tallyfold
