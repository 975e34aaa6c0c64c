#!/usr/bin/env bash
# Builds ORVEX and runs every test. With --sanitize: the engine and its tests only, under
# AddressSanitizer and UndefinedBehaviorSanitizer, in a build folder of their own.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
JOBS=$(nproc)
if [ "${1:-}" = "--sanitize" ]; then
    cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORVEX_WITH_QT=OFF -DORVEX_BENCH=OFF \
        -DORVEX_SANITIZE=ON >/dev/null
    cmake --build build-asan -j "$JOBS"
    ctest --test-dir build-asan -j "$JOBS" --output-on-failure --no-tests=error
else
    cmake -S . -B build -G Ninja >/dev/null
    cmake --build build -j "$JOBS"
    ctest --test-dir build -j "$JOBS" --output-on-failure --no-tests=error
fi
