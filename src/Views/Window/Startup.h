#pragma once

namespace tallyfold::startup {

// Whether Qt will find a screen: a display server in the environment, or a
// platform plugin that needs none (offscreen, vnc, eglfs …).
bool hasDisplay();

} // namespace tallyfold::startup
