#!/usr/bin/env bash
# Builds the Windows program and runs it under Wine on the embedded defaults.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-run -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-run -j"$(nproc)"
exec python3 tools/run.py build-run/bin "$@"
