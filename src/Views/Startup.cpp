#include "Views/Startup.h"

#include <cstdlib>
#include <malloc.h>
#include <string_view>

namespace tallyfold::startup {
namespace {

bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

} // namespace

bool hasDisplay() {
    if (const char* platform = std::getenv("QT_QPA_PLATFORM"); platform != nullptr && *platform != '\0') {
        const std::string_view name(platform);
        if (!name.starts_with("xcb") && !name.starts_with("wayland")) {
            return true;
        }
    }
    return isSet("DISPLAY") || isSet("WAYLAND_DISPLAY");
}

void keepFreedMemory() {
    // Large blocks come from the heap rather than from their own mappings, and
    // the heap's free top is not trimmed back to the kernel.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024); // the largest glibc accepts on 64-bit
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
}

} // namespace tallyfold::startup
