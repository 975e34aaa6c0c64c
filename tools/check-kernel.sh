#!/usr/bin/env bash
# Fails when the program's AVX-512 batch kernel calls the library's square root or holds no 512-bit
# instruction: what a link-time-optimised link makes of it when one source of the program is compiled
# without the kernels' flags.
# usage: bash tools/check-kernel.sh OBJDUMP PROGRAM
set -euo pipefail
objdump=$1
program=$2
kernel=$("$objdump" -d --no-show-raw-insn -C "$program" |
    awk '/^[0-9a-f]+ <orvex::batch::avx512::/ { on = 1 } /^$/ { on = 0 } on')
if [ -z "$kernel" ]; then
    echo "$program holds no AVX-512 batch kernel"
    exit 1
fi
if grep -q 'sqrt@plt' <<<"$kernel"; then
    echo "the AVX-512 batch kernel of $program calls the library's sqrt"
    exit 1
fi
if ! grep -q 'zmm' <<<"$kernel"; then
    echo "the AVX-512 batch kernel of $program has no 512-bit instruction"
    exit 1
fi
echo "the AVX-512 batch kernel of $program is vectorised"
