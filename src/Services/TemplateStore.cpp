#include "Services/TemplateStore.h"

#include "Models/FileError.h"
#include "Services/TemplateFile.h"
#include "Services/TemplateFolder.h"

#include <algorithm>
#include <exception>

namespace tallyfold {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kExtension = ".tallyfold.json";

// "-E621E1.tallyfold.json": what every file name of one template ends with.
std::string fileSuffix(const Uuid& id) {
    return "-" + id.text().substr(0, 6) + std::string(kExtension);
}

// The folder's own entries, hidden ones included, sorted by name so that the
// order is the same on every file system. Empty when the folder cannot be listed.
std::vector<fs::path> listFolder(const fs::path& folder) {
    std::vector<fs::path> entries;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        entries.push_back(it->path());
    }
    if (error) {
        return {};
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

} // namespace

TemplateStore& TemplateStore::shared() {
    static TemplateStore store;
    return store;
}

TemplateStore::TemplateStore(std::optional<fs::path> directoryURL) {
    if (directoryURL) {
        directoryURL_ = std::move(*directoryURL);
        return;
    }
    TemplateFolder folder = defaultTemplateFolder(TemplateFolderEnvironment::current());
    directoryURL_ = std::move(folder.directory);
    privateRoot_ = std::move(folder.privateRoot);
}

bool TemplateStore::ensureDirectory() const {
    if (privateRoot_ && !ensurePrivateFolder(*privateRoot_)) {
        return false;
    }
    std::error_code ignored;
    fs::create_directories(directoryURL_, ignored);
    return true;
}

std::vector<TallyfoldTemplate> TemplateStore::loadAll() const {
    std::vector<TallyfoldTemplate> templates;
    if (!ensureDirectory()) {
        return templates;
    }
    for (const fs::path& entry : listFolder(directoryURL_)) {
        const std::string name = entry.filename().string();
        if (name.starts_with('.') || !name.ends_with(kExtension)) {
            continue;
        }
        try {
            templates.push_back(readTemplateFile(entry));
        } catch (const std::exception&) {
            // Unreadable files stay on disk and out of the list.
        }
    }
    std::stable_sort(
        templates.begin(), templates.end(),
        [](const TallyfoldTemplate& a, const TallyfoldTemplate& b) { return a.createdAt > b.createdAt; });
    return templates;
}

fs::path TemplateStore::save(const TallyfoldTemplate& t) const {
    const bool usable = ensureDirectory();
    const fs::path file = directoryURL_ / (sanitizedFileName(t.name) + fileSuffix(t.id));
    if (!usable) {
        throw FileError("write", file, "The templates folder is not private to this user");
    }
    writeTemplateFile(t, file);
    return file;
}

void TemplateStore::deleteTemplate(const TallyfoldTemplate& t) const {
    const std::string suffix = fileSuffix(t.id);
    for (const fs::path& entry : listFolder(directoryURL_)) {
        if (!entry.filename().string().ends_with(suffix)) {
            continue;
        }
        // Six id digits are shared by other templates now and then: only a file
        // that holds this template's id is its own.
        try {
            if (readTemplateFile(entry).id != t.id) {
                continue;
            }
        } catch (const std::exception&) {
            continue;
        }
        std::error_code ignored;
        fs::remove(entry, ignored);
    }
}

void TemplateStore::exportTemplate(const TallyfoldTemplate& t, const fs::path& to) const {
    writeTemplateFile(t, to);
}

TallyfoldTemplate TemplateStore::importTemplate(const fs::path& from) const {
    return readTemplateFile(from);
}

} // namespace tallyfold
