#!/usr/bin/env bash
# Runs every fuzz target of a build folder (default build-fuzz) on a corpus seeded from tests/designs,
# tests/fuzz/seeds and data/, for a short fixed number of runs each (FUZZ_RUNS scales them, FUZZ_SEED
# changes the random seed). A crash, a sanitizer report or a broken round trip fails the run; the input
# is left in <build>/fuzz-artifacts/.
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD=${1:-build-fuzz}
SCALE=${FUZZ_RUNS:-1}
SEED=${FUZZ_SEED:-1}
WORK="$BUILD/fuzz-corpus"
ARTIFACTS="$BUILD/fuzz-artifacts"
rm -rf "$WORK"
mkdir -p "$ARTIFACTS"

seed() { # seed <target> <files...>
    local dir="$WORK/$1/seeds"
    mkdir -p "$dir" "$WORK/$1/found"
    shift
    cp "$@" "$dir/"
}
seed fuzz_design_file tests/designs/*.ovx tests/fuzz/seeds/*.ovx
seed fuzz_save_round_trip tests/designs/*.ovx tests/fuzz/seeds/UpdateRules.ovx
for v in 3 4 5; do
    seed fuzz_old_design_file_v$v tests/fuzz/seeds/OldLayout*.ovx tests/designs/*.ovx
done
# The head of each transmission file: whole files are large and slow every run down.
mkdir -p "$WORK/fuzz_transmission_file/seeds" "$WORK/fuzz_transmission_file/found"
for f in data/*.gls; do
    head -c 2048 "$f" >"$WORK/fuzz_transmission_file/seeds/$(basename "$f")"
done
seed fuzz_coating_catalog data/*.ctg
seed fuzz_coating_material data/COATING_MATERIAL.txt
# Every distinct item of the reference designs is a number text to start from.
mkdir -p "$WORK/fuzz_number_text/seeds" "$WORK/fuzz_number_text/found"
n=0
while IFS= read -r item; do
    n=$((n + 1))
    printf '%s' "$item" >"$WORK/fuzz_number_text/seeds/item$n"
done < <(cat tests/designs/*.ovx | tr ',\r' '\n\n' | grep -v '^$' | sort -u | head -200)

# target and runs; the round trip opens and updates each design three times.
TARGETS=(fuzz_design_file:6000 fuzz_old_design_file_v3:4000 fuzz_old_design_file_v4:4000
         fuzz_old_design_file_v5:4000 fuzz_transmission_file:1500 fuzz_number_text:30000
         fuzz_save_round_trip:2500 fuzz_coating_catalog:6000 fuzz_coating_material:20000)
JOBS=$(nproc)
run() { # run <target> <runs>; leaves <target>.failed beside its log on a finding
    if "$BUILD/fuzz/$1" -runs="$2" -seed="$SEED" -max_len=8192 -timeout=20 -rss_limit_mb=2048 \
        -print_final_stats=0 -artifact_prefix="$ARTIFACTS/$1-" "$WORK/$1/found" "$WORK/$1/seeds" \
        >"$WORK/$1.log" 2>&1; then
        echo "fuzz: $1, $2 runs: no finding"
    else
        touch "$WORK/$1.failed"
        echo "fuzz: $1 FAILED; input in $ARTIFACTS, log $WORK/$1.log:"
        tail -40 "$WORK/$1.log"
    fi
}
for entry in "${TARGETS[@]}"; do
    while (($(jobs -rp | wc -l) >= JOBS)); do sleep 0.2; done
    run "${entry%%:*}" $((${entry##*:} * SCALE)) &
done
wait
! compgen -G "$WORK/*.failed" >/dev/null
