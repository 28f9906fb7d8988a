#pragma once

namespace tallyfold::startup {

// Whether Qt will find a screen: a display server in the environment, or a
// platform plugin that needs none (offscreen, vnc, eglfs …).
bool hasDisplay();

// glibc hands freed memory back to the kernel as soon as a large block is
// released; dropping a million-row result then stalls the window while the
// pages are unmapped. Keep freed memory for the next result instead.
void keepFreedMemory();

} // namespace tallyfold::startup
