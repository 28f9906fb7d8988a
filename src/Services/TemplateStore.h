#pragma once

#include "Models/TallyfoldTemplate.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallyfold {

// Keeps templates as one JSON file each in a folder that belongs to the store:
// every file there whose name ends with ".tallyfold.json" is taken for a
// template. Nothing is cached; every call reads the folder afresh. Used from
// one thread at a time.
class TemplateStore {
  public:
    // The store of the application, using the default folder (see TemplateFolder.h).
    static TemplateStore& shared();

    // With a folder, exactly that folder; without, the default one. Creates nothing on disk.
    explicit TemplateStore(std::optional<std::filesystem::path> directoryURL = std::nullopt);

    const std::filesystem::path& directoryURL() const { return directoryURL_; }

    // Every readable template in the folder, newest createdAt first; equal
    // times in file-name order. Unreadable files are skipped. Never throws.
    std::vector<TallyfoldTemplate> loadAll() const;

    // Writes the template atomically as "<name stem>-<first six id digits>.tallyfold.json"
    // and returns that file. Throws FileError.
    std::filesystem::path save(const TallyfoldTemplate& t) const;

    // Removes every file of this template, whatever name it was saved under:
    // files ending with its id suffix that hold its id. Never throws.
    void deleteTemplate(const TallyfoldTemplate& t) const;

    // Writes the template in the same form to a file of the caller's choice. Throws FileError.
    void exportTemplate(const TallyfoldTemplate& t, const std::filesystem::path& to) const;

    // Reads one template file of the caller's choice, without adding it to the
    // folder. Throws FileError naming the file when it cannot be read or decoded.
    TallyfoldTemplate importTemplate(const std::filesystem::path& from) const;

  private:
    // Creates the folder and its parents; a failure is left for the next step
    // to meet. False only when the folder lies in a per-user folder under the
    // temporary folder that is not private to this user.
    bool ensureDirectory() const;

    static std::string sanitizedFileName(std::string_view name);

    std::filesystem::path directoryURL_;
    std::optional<std::filesystem::path> privateRoot_;
};

} // namespace tallyfold
