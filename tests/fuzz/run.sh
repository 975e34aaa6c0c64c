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
# Designs whose free texts (the notes, a glass name) stand at their bound and one past it, so that
# the long-text paths are reached from the start; the design targets take inputs that long.
LONG="$WORK/long-texts"
mkdir -p "$LONG"
run_of() { head -c "$2" /dev/zero | tr '\0' "$1"; }
triplet=tests/designs/CookeTriplet.ovx
for n in 65536 65537; do
    { printf '"'; run_of x $n; printf '"\r\n'; tail -n +2 "$triplet"; } >"$LONG/notes$n.ovx"
done
for n in 256 257; do
    sed "5s/\"[^\"]*\"/\"$(run_of G $n)\"/" "$triplet" >"$LONG/glass$n.ovx"
done
{ printf '"'; run_of x 65537; printf '"\r\n'; tail -n +2 tests/fuzz/seeds/OldLayout5.ovx; } >"$LONG/old-notes.ovx"
seed fuzz_design_file tests/designs/*.ovx tests/fuzz/seeds/*.ovx "$LONG"/notes*.ovx "$LONG"/glass*.ovx
seed fuzz_save_round_trip tests/designs/*.ovx tests/fuzz/seeds/UpdateRules.ovx "$LONG"/notes65536.ovx \
    "$LONG"/glass256.ovx
for v in 3 4 5; do
    seed fuzz_old_design_file_v$v tests/fuzz/seeds/OldLayout*.ovx tests/designs/*.ovx "$LONG/old-notes.ovx"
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

# target, runs and the longest input; the round trip opens and updates each design three times.
TARGETS=(fuzz_design_file:6000:70000 fuzz_old_design_file_v3:4000:70000 fuzz_old_design_file_v4:4000:70000
         fuzz_old_design_file_v5:4000:70000 fuzz_transmission_file:1500:8192 fuzz_number_text:30000:8192
         fuzz_save_round_trip:2500:70000 fuzz_coating_catalog:6000:8192 fuzz_coating_material:20000:8192)
JOBS=$(nproc)
run() { # run <target> <runs> <longest input>; leaves <target>.failed beside its log on a finding
    local dict=()
    case "$1" in *design_file* | *round_trip) dict=(-dict=tests/fuzz/design_file.dict) ;; esac
    if "$BUILD/fuzz/$1" -runs="$2" -seed="$SEED" -max_len="$3" -timeout=20 -rss_limit_mb=2048 "${dict[@]}" \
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
    IFS=: read -r target runs longest <<<"$entry"
    run "$target" $((runs * SCALE)) "$longest" &
done
wait
! compgen -G "$WORK/*.failed" >/dev/null
