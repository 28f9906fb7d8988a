#include "Services/TemplateFile.h"

#include "Models/FileError.h"
#include "Models/TemplateCoding.h"
#include "Services/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace tallyfold {
namespace {

class Descriptor {
  public:
    explicit Descriptor(int value) : value_(value) {}
    ~Descriptor() {
        if (value_ >= 0) {
            ::close(value_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return value_; }

  private:
    int value_;
};

[[noreturn]] void failToRead(const std::filesystem::path& file, const std::string& reason) {
    throw FileError("read", file, reason);
}

const char* const kTooLarge = "The file is larger than 4 MB, far too large for a template";

std::string readBounded(const std::filesystem::path& file) {
    // O_NONBLOCK: opening a named pipe must not wait for a writer. Regular files ignore it.
    const Descriptor descriptor(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (descriptor.get() < 0) {
        failToRead(file, std::strerror(errno));
    }
    struct stat info {};
    if (::fstat(descriptor.get(), &info) != 0) {
        failToRead(file, std::strerror(errno));
    }
    if (S_ISDIR(info.st_mode)) {
        failToRead(file, "It is a folder, not a file");
    }
    if (!S_ISREG(info.st_mode)) {
        failToRead(file, "It is not a regular file");
    }
    if (static_cast<uint64_t>(info.st_size) > kMaxTemplateFileBytes) {
        failToRead(file, kTooLarge);
    }
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(descriptor.get(), chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            failToRead(file, std::strerror(errno));
        }
        if (n == 0) {
            break;
        }
        bytes.append(chunk, static_cast<std::size_t>(n));
        // The file may have grown since fstat.
        if (bytes.size() > kMaxTemplateFileBytes) {
            failToRead(file, kTooLarge);
        }
    }
    return bytes;
}

// The message reads on after the file name, and FileError adds the full stop.
std::string withoutFinalStop(std::string message) {
    if (!message.empty() && message.back() == '.') {
        message.pop_back();
    }
    return message;
}

} // namespace

TallyfoldTemplate readTemplateFile(const std::filesystem::path& file) {
    const std::string bytes = readBounded(file);
    try {
        return TemplateCoding::decodeTemplate(bytes);
    } catch (const TemplateCoding::DecodingError& error) {
        failToRead(file, withoutFinalStop(error.what()));
    }
}

void writeTemplateFile(const TallyfoldTemplate& t, const std::filesystem::path& file) {
    writeFileAtomically(file, TemplateCoding::encode(t));
}

} // namespace tallyfold
