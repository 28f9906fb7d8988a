#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tallyfold {

// Where templates live when the store is given no folder of its own.
struct TemplateFolder {
    std::filesystem::path directory;
    // Set only when the folder lies under the shared temporary folder: this
    // per-user folder then has to be made private before anything is kept in it.
    std::optional<std::filesystem::path> privateRoot;

    friend bool operator==(const TemplateFolder&, const TemplateFolder&) = default;
};

// What the folder choice depends on, read from the process by `current()`.
struct TemplateFolderEnvironment {
    std::string xdgDataHome;               // $XDG_DATA_HOME, empty when unset
    std::string home;                      // $HOME, else the password database's entry
    std::filesystem::path temporaryFolder; // $TMPDIR or /tmp
    unsigned userId = 0;

    static TemplateFolderEnvironment current();
};

// $XDG_DATA_HOME/Tallyfold/Templates; ~/.local/share when that is unset or not
// absolute; with no home either, a per-user folder in the temporary folder.
TemplateFolder defaultTemplateFolder(const TemplateFolderEnvironment& environment);

// Creates `root` with mode 0700 when it is missing. True when it is then a real
// folder (not a symbolic link) that this user owns and no one else can enter.
bool ensurePrivateFolder(const std::filesystem::path& root);

} // namespace tallyfold
