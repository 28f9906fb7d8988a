#!/usr/bin/env bash
# Installs what is missing, builds the Release configuration in build/release
# and starts the application.
set -euo pipefail
cd "$(dirname "$0")/.."

# Qt aborts with a long message when it finds no screen; say it in one line.
platform=${QT_QPA_PLATFORM:-}
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && ( -z "$platform" || "$platform" == xcb* || "$platform" == wayland* ) ]]; then
  echo "tallyfold: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set); run this from a desktop session." >&2
  exit 1
fi

scripts/setup.sh
# Warnings stay warnings here: a user starting the program is not the place to stop on them.
cmake --preset release -DTALLYFOLD_WERROR=OFF >/dev/null
cmake --build build/release --target tallyfold -j "${TALLYFOLD_JOBS:-$(nproc)}"
exec build/release/tallyfold "$@"
