#!/usr/bin/env bash
# Fails unless each of the program's batch kernels (baseline, AVX2, AVX-512) takes its square roots
# packed, on registers of its own width, and never calls the library's sqrt: what a link, with or
# without link-time optimisation, makes of a kernel when one source of the program is compiled without
# the kernels' flags (the loops stay scalar and the library sets errno).
# usage: bash tools/check-kernel.sh OBJDUMP PROGRAM
set -euo pipefail
objdump=$1
program=$2
# Every function of the three kernels' namespaces, to the blank line that ends it, each line led by its
# kernel's name.
kernels=$("$objdump" -d --no-show-raw-insn -C "$program" |
    awk 'match($0, /^[0-9a-f]+ <orvex::batch::(baseline|avx2|avx512)::/) {
             on = substr($0, RSTART, RLENGTH); sub(/.*batch::/, "", on); sub(/::$/, "", on)
         }
         /^$/ { on = "" }
         on != "" { print on " " $0 }')
status=0
# variant, and the packed square root its loops must hold
for check in 'baseline:sqrtpd[[:space:]]+[^,]*%xmm' 'avx2:vsqrtpd[[:space:]]+[^,]*%ymm' \
    'avx512:vsqrtpd[[:space:]]+[^,]*%zmm'; do
    variant=${check%%:*}
    packed=${check#*:}
    # Every function of the variant's namespace, to the blank line that ends it.
    kernel=$(grep "^$variant " <<<"$kernels" || true)
    if [ -z "$kernel" ]; then
        echo "$program holds no $variant batch kernel"
        status=1
    elif grep -q 'sqrt@plt\|call.*<sqrt' <<<"$kernel"; then
        echo "the $variant batch kernel of $program calls the library's sqrt"
        status=1
    elif ! grep -Eq "$packed" <<<"$kernel"; then
        echo "the $variant batch kernel of $program takes no packed square root"
        status=1
    else
        echo "the $variant batch kernel of $program is vectorised"
    fi
done
exit $status
