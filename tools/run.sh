#!/usr/bin/env bash
# Builds the Windows program and runs it under Wine on the embedded defaults.
set -euo pipefail
cd "$(dirname "$0")/.."
# What running needs, installed when missing (quiet when all is there).
bash tools/setup.sh run
cmake -S . -B build-run -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
# Only what it runs: the program, the substitute dial-up service and the rig's driver (which finds
# the program's window), not the test programs.
cmake --build build-run -j"$(nproc)" --target corvane rasapi32 driver
exec python3 tools/run.py build-run/bin "$@"
