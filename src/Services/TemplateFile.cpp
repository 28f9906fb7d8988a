/*
 * Reads a template file through RegularFile with a 4 MiB cap and decodes it, turning decoding
 * errors into a FileError naming the file; writing encodes the template and hands the bytes to the
 * atomic writer.
 */
#include "Services/TemplateFile.h"

#include "Models/FileError.h"
#include "Models/TemplateCoding.h"
#include "Platform/AtomicFile.h"
#include "Platform/RegularFile.h"

#include <string>

namespace tallyfold {
namespace {

[[noreturn]] void failToRead(const std::filesystem::path& file, const std::string& reason) {
    throw FileError("read", file, reason);
}

const char* const kTooLarge = "it is larger than 4 MB, far too large for a template";

std::string readBounded(const std::filesystem::path& file) {
    // Refuses a file already over the cap when opened, and one that grows past it while being
    // read.
    return RegularFile(file).readAll(kMaxTemplateFileBytes, kTooLarge);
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
        // failToRead never returns, so this path needs no return value.
        failToRead(file, withoutFinalStop(error.what()));
    }
}

void writeTemplateFile(const TallyfoldTemplate& t, const std::filesystem::path& file) {
    writeFileAtomically(file, TemplateCoding::encode(t));
}

} // namespace tallyfold
