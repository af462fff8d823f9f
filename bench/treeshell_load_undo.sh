#!/usr/bin/env bash
# Times treeshell's "load" and "undo", each program run with -q, the best of
# RUNS runs (default 5), timed by the shell's clock (date +%s%N) around
# each run:
#  - "load NAMES" of 1,000,000 random names against a script of the same
#    1,000,000 lines "append NAME" (random names of eight mixed-case letters,
#    from Perl's generator with a fixed seed, so the same on every run);
#  - "undo" of "sortToRight" on a random tree of n names, n = 10^4, 10^5,
#    10^6: the best time of "load, sortToRight, undo" less the best time of
#    "load, sortToRight".
# Usage: bench/treeshell_load_undo.sh [build directory]   (default build/check)
set -euo pipefail
build=$(realpath "${1:-build/check}")
runs=${RUNS:-5}
treeshell="$build/treeshell/treeshell"
[ -x "$treeshell" ] || { echo "not built: $treeshell" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

names() {
    perl -e '
        srand(20261222);
        my @letters = ("a".."z", "A".."Z");
        for (1 .. $ARGV[0]) {
            print join("", map { $letters[int(rand(52))] } 1 .. 8), "\n";
        }' "$1"
}

# The best wall-clock time in milliseconds of `runs` runs of treeshell -q
# SCRIPT.
best() {
    local script=$1 best="" start ms
    for _ in $(seq "$runs"); do
        start=$(date +%s%N)
        "$treeshell" -q "$script" >/dev/null
        ms=$((($(date +%s%N) - start) / 1000000))
        if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then
            best=$ms
        fi
    done
    echo "$best"
}

cd "$work"
names 1000000 >names.txt
sed 's/^/append /' names.txt >append.tree
echo "load names.txt" >load.tree
load=$(best load.tree)
append=$(best append.tree)
echo "1,000,000 names: load ${load} ms, append script ${append} ms," \
    "ratio $(awk -v a="$load" -v b="$append" 'BEGIN { printf "%.2f", a / b }')"

for n in 10000 100000 1000000; do
    names "$n" >"names$n.txt"
    printf 'load names%s.txt\nsortToRight\n' "$n" >"sorted$n.tree"
    printf 'load names%s.txt\nsortToRight\nundo\n' "$n" >"undone$n.tree"
    without=$(best "sorted$n.tree")
    with=$(best "undone$n.tree")
    echo "n = $n: load + sortToRight ${without} ms, with undo ${with} ms, undo $((with - without)) ms"
done
