#!/usr/bin/env bash
# Fails unless each of the program's batch kernels (baseline, AVX2, AVX-512) runs its loops whole:
# - it takes its square roots packed, on registers of its own width, and never calls the library's sqrt
#   (what a link, with or without link-time optimisation, makes of a kernel when one source of the
#   program is compiled without the kernels' flags: the loops stay scalar and the library sets errno);
# - no loop of it calls a function, a per-ray helper that the compile or the link left out of line (the
#   loop then runs a ray at a time, with a call per ray). The calls allowed in a loop are the error
#   paths': into a function's cold part, or to a function that throws or ends the program.
# usage: bash tools/check-kernel.sh OBJDUMP PROGRAM...
set -euo pipefail
objdump=$1
shift
status=0
for program in "$@"; do
    # Every function of the three kernels' namespaces, to the blank line that ends it, each line led by
    # its kernel's name.
    kernels=$("$objdump" -d --no-show-raw-insn -C "$program" |
        awk '/^[0-9a-f]+ </ { on = "" }
             match($0, /^[0-9a-f]+ <([a-z]+ )?orvex::batch::(baseline|avx2|avx512)::/) {
                 on = substr($0, RSTART, RLENGTH); sub(/.*batch::/, "", on); sub(/::$/, "", on)
                 name = $0; sub(/^[0-9a-f]+ </, "", name); sub(/>:$/, "", name)
             }
             /^$/ { on = "" }
             on != "" { print on "\t" name "\t" $0 }')
    # Each call inside a loop, as "variant<TAB>function<TAB>call": a call is in a loop when its basic block
    # lies on a cycle of its function's jumps. The functions' cold parts hold only error paths, and so do
    # calls to the runtime's throwing and ending functions.
    looped=$(awk -F'\t' '
        # Addresses as text of one width, which compares as the numbers do.
        function address(s,   a) { a = sprintf("%16s", s); gsub(/ /, "0", a); return "x" a }
        function flush(   i, b, k, t, top, seen, stack, onCycle) {
            if (n == 0)
                return
            # Basic blocks: each starts at the function'"'"'s entry, at a jump'"'"'s target or after a jump.
            lead[1] = 1
            for (i = 1; i <= n; ++i) {
                if (jump[i] != "" && (jump[i] in index_))
                    lead[index_[jump[i]]] = 1
                if (ends[i] && i < n)
                    lead[i + 1] = 1
            }
            blocks = 0
            for (i = 1; i <= n; ++i) {
                if (i in lead)
                    ++blocks
                block[i] = blocks
            }
            for (i = 1; i <= n; ++i) {
                b = block[i]
                if (jump[i] != "" && (jump[i] in index_))
                    next_[b, ++count[b]] = block[index_[jump[i]]]
                if (!stops[i] && i < n && block[i + 1] != b)
                    next_[b, ++count[b]] = block[i + 1]
            }
            for (i = 1; i <= n; ++i) {
                if (!(i in callee))
                    continue
                # Does the call'"'"'s block reach itself?
                b = block[i]; onCycle = 0; top = 0
                split("", seen)
                for (k = 1; k <= count[b]; ++k)
                    stack[++top] = next_[b, k]
                while (top > 0 && !onCycle) {
                    t = stack[top--]
                    if (t == b)
                        onCycle = 1
                    else if (!(t in seen)) {
                        seen[t] = 1
                        for (k = 1; k <= count[t]; ++k)
                            stack[++top] = next_[t, k]
                    }
                }
                if (onCycle)
                    print variant "\t" fn "\t" callee[i]
            }
            n = 0
            split("", index_); split("", jump); split("", ends); split("", stops); split("", callee)
            split("", lead); split("", block); split("", next_); split("", count)
        }
        $2 != fn || $1 != variant { flush(); variant = $1; fn = $2 }
        fn ~ /\[clone \.cold[^]]*\]$/ { next }
        $3 ~ /^ *[0-9a-f]+:$/ {
            at = $3; gsub(/[ :]/, "", at)
            insn = $4
            index_[address(at)] = ++n
            jump[n] = ""; ends[n] = 0; stops[n] = 0
            if (insn ~ /^call[a-z]* +\*/) {
                callee[n] = insn
            } else if (insn ~ /^call/) {
                target = insn; sub(/^call[a-z]* +[0-9a-f]+ </, "", target); sub(/>$/, "", target)
                # Functions that never return end their block; the exception is only made to be thrown.
                if (target ~ /\[clone \.cold[^]]*\]|(^|::)__throw_|^__cxa_(throw|rethrow)|^_Unwind_Resume|^(std::)?(abort|terminate)|^__stack_chk_fail|^__assert_fail|^__glibcxx_assert_fail/) {
                    ends[n] = 1
                    stops[n] = 1
                } else if (target !~ /^__cxa_allocate_exception/)
                    callee[n] = target
            } else if (insn ~ /^j[a-z]* /) {
                ends[n] = 1
                stops[n] = insn ~ /^jmp/
                if (insn ~ /^j[a-z]* +[0-9a-f]+ </) {
                    split(insn, part, / +/)
                    jump[n] = address(part[2])
                }
            } else if (insn ~ /^(ret|ud2|hlt)/) {
                ends[n] = 1
                stops[n] = 1
            }
        }
        END { flush() }' <<<"$kernels")
    # variant, and the packed square root its loops must hold
    for check in 'baseline:sqrtpd[[:space:]].*%xmm' 'avx2:vsqrtpd[[:space:]].*%ymm' \
        'avx512:vsqrtpd[[:space:]].*%zmm'; do
        variant=${check%%:*}
        packed=${check#*:}
        kernel=$(grep "^$variant	" <<<"$kernels" || true)
        calls=$(grep "^$variant	" <<<"$looped" || true)
        if [ -z "$kernel" ]; then
            echo "$program holds no $variant batch kernel"
            status=1
        elif grep -q 'sqrt@plt\|call.*<sqrt' <<<"$kernel"; then
            echo "the $variant batch kernel of $program calls the library's sqrt"
            status=1
        elif ! grep -Eq "$packed" <<<"$kernel"; then
            echo "the $variant batch kernel of $program takes no packed square root"
            status=1
        elif [ -n "$calls" ]; then
            echo "the $variant batch kernel of $program calls a function a ray at a time:"
            # Names without their namespace, parameters and clone marks.
            awk -F'\t' 'function short(s) {
                             gsub(/orvex::batch::[a-z0-9]+::|\(anonymous namespace\)::| \[clone [^]]*\]/, "", s)
                             sub(/^void /, "", s); sub(/\(.*/, "", s); return s
                         }
                         { print "  " short($2) " calls " short($3) " in a loop" }' <<<"$calls" | sort -u
            status=1
        else
            echo "the $variant batch kernel of $program is vectorised and calls nothing per ray"
        fi
    done
done
exit $status
