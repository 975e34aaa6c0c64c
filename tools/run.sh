#!/usr/bin/env bash
# Builds ORVEX and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
cmake -S . -B build -G Ninja -DORVEX_BENCH=OFF >/dev/null
cmake --build build --target orvex
exec build/bin/orvex "$@"
