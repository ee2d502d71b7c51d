#!/usr/bin/env bash
# Builds what the benchmark runs (the program, the substitute dial-up service, the rig's driver,
# the reference programs and the measuring hand) and prints its table (tools/benchmark.py; its
# options, e.g. --runs 9, are passed on).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-bench -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-bench -j"$(nproc)" --target corvane rasapi32 driver reference_window reference_timers bench_probe
export CORVANE_WIN_BIN="$PWD/build-bench/bin" CORVANE_BUILD="$PWD/build-bench" WINEPREFIX="$PWD/build-bench/wineprefix"
exec python3 tools/benchmark.py "$@"
