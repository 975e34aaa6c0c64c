#!/usr/bin/env bash
# Builds ORVEX and runs every test. With --sanitize: the engine and its tests only, under
# AddressSanitizer and UndefinedBehaviorSanitizer, in a build folder of their own. With --fuzz: the
# libFuzzer targets of tests/fuzz, built by clang in build-fuzz, each run on its corpus for a short
# fixed number of runs (tests/fuzz/run.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
JOBS=$(nproc)
if [ "${1:-}" = "--sanitize" ]; then
    cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORVEX_WITH_QT=OFF -DORVEX_BENCH=OFF \
        -DORVEX_SANITIZE=ON >/dev/null
    cmake --build build-asan -j "$JOBS"
    ctest --test-dir build-asan -j "$JOBS" --output-on-failure --no-tests=error
elif [ "${1:-}" = "--fuzz" ]; then
    CLANGXX=$(command -v clang++-14 || command -v clang++)
    cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER="$CLANGXX" \
        -DORVEX_FUZZ=ON -DORVEX_WITH_QT=OFF -DORVEX_BENCH=OFF >/dev/null
    cmake --build build-fuzz --target orvex_fuzz -j "$JOBS"
    bash tests/fuzz/run.sh build-fuzz
else
    # CI reads no debugger symbols; without them the build takes about a quarter less time.
    EXTRA=()
    [ -n "${CI:-}" ] && EXTRA=(-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG")
    cmake -S . -B build -G Ninja "${EXTRA[@]}" >/dev/null
    cmake --build build -j "$JOBS"
    ctest --test-dir build -j "$JOBS" --output-on-failure --no-tests=error
fi
