#include "Platform/AtomicFile.h"

#include "Models/FileError.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace tallyfold {
namespace {

// Closes the descriptor and removes the temporary file unless released.
class TemporaryFile {
  public:
    explicit TemporaryFile(std::string path) : path_(std::move(path)) { descriptor_ = mkstemp(path_.data()); }
    ~TemporaryFile() {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
        if (!kept_) {
            ::unlink(path_.c_str());
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int descriptor() const { return descriptor_; }
    const std::string& path() const { return path_; }
    bool close() {
        const int result = ::close(descriptor_);
        descriptor_ = -1;
        return result == 0;
    }
    void keep() { kept_ = true; }

  private:
    std::string path_;
    int descriptor_ = -1;
    bool kept_ = false;
};

[[noreturn]] void fail(const std::filesystem::path& target, int error) {
    throw FileError("write", target, std::strerror(error));
}

// A rename is on disk only once the folder that holds the name is: without
// this a power cut can bring back the old file, or no file at all.
void syncFolder(const std::filesystem::path& folder, const std::filesystem::path& target) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        fail(target, errno);
    }
    const int result = ::fsync(descriptor);
    const int error = errno;
    ::close(descriptor);
    // EINVAL: a file system that cannot sync folders, where there is nothing more to do.
    if (result != 0 && error != EINVAL) {
        fail(target, error);
    }
}

} // namespace

void writeFileAtomically(const std::filesystem::path& target, std::string_view bytes) {
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    TemporaryFile temporary((folder / ("." + target.filename().string() + ".XXXXXX")).string());
    if (temporary.descriptor() < 0) {
        if (errno == ENOENT) {
            throw FileError("write", target, "the folder \u201C" + folder.string() + "\u201D does not exist");
        }
        fail(target, errno);
    }
    for (std::size_t written = 0; written < bytes.size();) {
        const ssize_t n = ::write(temporary.descriptor(), bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            fail(target, errno);
        }
        written += static_cast<std::size_t>(n);
    }
    // mkstemp creates the file readable by its owner only: keep the mode of the
    // file being replaced, or give a new file the usual 0644.
    struct stat existing {};
    const mode_t mode = ::stat(target.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : 0644;
    if (::fchmod(temporary.descriptor(), mode) != 0 || ::fsync(temporary.descriptor()) != 0) {
        fail(target, errno);
    }
    if (!temporary.close()) {
        fail(target, errno);
    }
    if (::rename(temporary.path().c_str(), target.c_str()) != 0) {
        fail(target, errno);
    }
    temporary.keep();
    syncFolder(folder, target);
}

} // namespace tallyfold
