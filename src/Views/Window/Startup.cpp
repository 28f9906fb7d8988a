/*
 * Judges from environment variables alone whether a display is reachable.
 */
#include "Views/Window/Startup.h"

#include <cstdlib>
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
        // Naming xcb or wayland still needs that server, so it falls through to the display
        // variables; any other platform counts as needing none.
        if (!name.starts_with("xcb") && !name.starts_with("wayland")) {
            return true;
        }
    }
    return isSet("DISPLAY") || isSet("WAYLAND_DISPLAY");
}

} // namespace tallyfold::startup
