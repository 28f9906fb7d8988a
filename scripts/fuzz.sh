#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer (AddressSanitizer and
# UndefinedBehaviorSanitizer on) in build/fuzz and runs one of them.
#   scripts/fuzz.sh NAME SECONDS     e.g. scripts/fuzz.sh parse_date 300
# NAME is a target of fuzz/CMakeLists.txt. New inputs go to build/fuzz/corpus/NAME
# (the seed corpus fuzz/corpus/NAME is read, not written); crashes are saved in
# build/fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -ne 2 ]; then
  echo "usage: $0 NAME SECONDS" >&2
  exit 2
fi
name=$1
seconds=$2

scripts/setup.sh
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DTALLYFOLD_LIBFUZZER=ON -DTALLYFOLD_SANITIZE=ON -DTALLYFOLD_BUILD_TESTS=OFF -DTALLYFOLD_BUILD_BENCH=OFF
cmake --build build/fuzz --target "fuzz_${name}" -j "${TALLYFOLD_JOBS:-4}"

mkdir -p "build/fuzz/corpus/${name}" build/fuzz/artifacts
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "build/fuzz/fuzz/fuzz_${name}" -max_total_time="${seconds}" -max_len=4096 \
    -artifact_prefix=build/fuzz/artifacts/ "build/fuzz/corpus/${name}" "fuzz/corpus/${name}"
