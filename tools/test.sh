#!/usr/bin/env bash
# Builds everything and runs every test: the native unit tests, benchmarks' smoke runs and fuzz
# targets (clang, with sanitizers), the same unit tests built with g++, and the Windows program's
# tests under Wine (the cross build is driven by the native build).
set -euo pipefail
cd "$(dirname "$0")/.."
# What the tests need, installed when missing (quiet when all is there).
bash tools/setup.sh test
jobs=$(nproc)
werror=OFF
[ -n "${CI:-}" ] && werror=ON

# g++: the portable sources and their unit tests.
cmake -S . -B build-gcc -DCMAKE_CXX_COMPILER=g++ -DCMAKE_C_COMPILER=gcc -DCORVANE_WINE_TESTS=OFF \
      -DCORVANE_WERROR=$werror >/dev/null
cmake --build build-gcc -j"$jobs"
ctest --test-dir build-gcc -j"$jobs" --output-on-failure

# clang: unit tests, benchmarks, fuzzers, and the Windows build with its Wine tests.
cmake -S . -B build -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DCORVANE_WERROR=$werror >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build -j"$jobs" --output-on-failure
