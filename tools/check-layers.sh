#!/usr/bin/env bash
# Fails when a file includes across the program's layers the wrong way: Qt anywhere but the windows, the
# platform layer and start-up; anything of the optics in the platform layer; anything but itself in the
# base that both stand on.
# usage: bash tools/check-layers.sh SOURCE_DIR
set -euo pipefail
src=$1/src
status=0
while IFS= read -r line; do
    echo "Qt outside the windows, the platform layer and start-up: $line"
    status=1
done < <(grep -rn --include='*.h' --include='*.cpp' -E '^\s*#\s*include\s*<Q' "$src" |
    grep -v -E "^$src/(platform|app)/|/windows/" || true)
while IFS= read -r line; do
    echo "the platform layer includes the optics: $line"
    status=1
done < <(grep -rn --include='*.h' --include='*.cpp' -E '^\s*#\s*include\s*"' "$src/platform" |
    grep -v -E '#\s*include\s*"(platform|base)/' || true)
while IFS= read -r line; do
    echo "the base includes something above it: $line"
    status=1
done < <(grep -rn --include='*.h' --include='*.cpp' -E '^\s*#\s*include\s*[<"]' "$src/base" |
    grep -v -E '#\s*include\s*("base/|<[a-z_0-9/.]+>)' || true)
[ $status -eq 0 ] && echo "every include keeps to its layer"
exit $status
