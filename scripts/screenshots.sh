#!/usr/bin/env bash
# Builds the window tests and renders every screenshot, light and dark, to
# build/screenshots/. Uses build/test when it exists, else build/dev.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/dev
if [ -f build/test/CMakeCache.txt ]; then
  build=build/test
elif [ ! -f build/dev/CMakeCache.txt ]; then
  cmake -S . -B build/dev -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTALLYFOLD_BUILD_BENCH=OFF
fi
targets=$(ctest --test-dir "$build" -N -L screenshots | sed -n 's/^ *Test *#[0-9]*: //p')
cmake --build "$build" -j "${TALLYFOLD_JOBS:-4}" --target $targets
QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" -L screenshots --output-on-failure
echo "screenshots in build/screenshots/"
