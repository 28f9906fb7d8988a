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
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTALLYFOLD_BUILD_TESTS=OFF -DTALLYFOLD_BUILD_BENCH=OFF
cmake --build build/release --target tallyfold -j "${TALLYFOLD_JOBS:-$(nproc)}"
exec build/release/tallyfold "$@"
