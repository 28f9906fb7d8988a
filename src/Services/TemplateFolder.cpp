#include "Services/TemplateFolder.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tallyfold {
namespace {

namespace fs = std::filesystem;

std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

std::string homeFromPasswordDatabase(uid_t user) {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
        found->pw_dir == nullptr) {
        return {};
    }
    return found->pw_dir;
}

bool isAbsolute(const std::string& path) {
    return !path.empty() && fs::path(path).is_absolute();
}

} // namespace

TemplateFolderEnvironment TemplateFolderEnvironment::current() {
    TemplateFolderEnvironment environment;
    environment.userId = ::geteuid();
    environment.xdgDataHome = environmentValue("XDG_DATA_HOME");
    environment.home = environmentValue("HOME");
    if (!isAbsolute(environment.home)) {
        environment.home = homeFromPasswordDatabase(environment.userId);
    }
    std::error_code error;
    environment.temporaryFolder = fs::temp_directory_path(error);
    if (error) {
        environment.temporaryFolder = "/tmp";
    }
    return environment;
}

TemplateFolder defaultTemplateFolder(const TemplateFolderEnvironment& environment) {
    const fs::path appFolder = fs::path("Tallyfold") / "Templates";
    if (isAbsolute(environment.xdgDataHome)) {
        return {fs::path(environment.xdgDataHome) / appFolder, std::nullopt};
    }
    if (isAbsolute(environment.home)) {
        return {fs::path(environment.home) / ".local" / "share" / appFolder, std::nullopt};
    }
    // The temporary folder is shared by every user: keep templates in a folder
    // of this user's own, never directly in it.
    const fs::path root = environment.temporaryFolder / ("tallyfold-" + std::to_string(environment.userId));
    return {root / appFolder, root};
}

bool ensurePrivateFolder(const fs::path& root) {
    if (::mkdir(root.c_str(), 0700) != 0 && errno != EEXIST) {
        return false;
    }
    // lstat: a symbolic link that someone else planted under this name must not be followed.
    struct stat info {};
    if (::lstat(root.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) {
        return false;
    }
    // This user's own folder, made some other way: close it to others before use.
    return (info.st_mode & 077) == 0 || ::chmod(root.c_str(), 0700) == 0;
}

} // namespace tallyfold
