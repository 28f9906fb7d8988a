#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice over:
#   asan  the whole project with AddressSanitizer and UndefinedBehaviorSanitizer
#         and strict warnings as errors (build/test);
#   tsan  the core's tests under ThreadSanitizer, the Qt layer left out (build/tsan).
# The measurement program is always built and smoke-tested; the benchmarks too with
# TALLYFOLD_BUILD_BENCH=ON.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
jobs=${TALLYFOLD_JOBS:-$(nproc)}

for preset in asan tsan; do
  cmake --preset "${preset}" -DTALLYFOLD_BUILD_BENCH="${TALLYFOLD_BUILD_BENCH:-OFF}"
  cmake --build --preset "${preset}" -j "${jobs}"
  ctest --preset "${preset}" -j "${jobs}"
done
