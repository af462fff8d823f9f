#!/usr/bin/env bash
# Times `treeshell -q` on a script of 1,000,000 "append NAME" lines (random
# names of eight mixed-case letters, the same on every run) against
# treelib_getline_append, which only reads the lines with getline and
# appends the names. Paired runs timed by the shell, the median of each,
# and hyperfine's figures where hyperfine is installed.
# Usage: bench/treeshell_append.sh [build directory]   (default build/check,
#        configured with -DTREELIB_BUILD_BENCHMARKS=ON)
# LINES and RUNS change the number of lines and of timed runs.
set -euo pipefail
build=$(realpath "${1:-build/check}")
lines=${LINES:-1000000}
runs=${RUNS:-10}
treeshell="$build/treeshell/treeshell"
plain="$build/bench/treelib_getline_append"
for program in "$treeshell" "$plain"; do
    [ -x "$program" ] || { echo "not built: $program" >&2; exit 2; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
script="$work/append.tree"

# Perl's own random number generator gives the same names everywhere.
perl -e '
    srand(20261222);
    my @letters = ("a".."z", "A".."Z");
    for (1 .. $ARGV[0]) {
        print "append ", join("", map { $letters[int(rand(52))] } 1 .. 8), "\n";
    }' "$lines" >"$script"
echo "script: $(wc -l <"$script") lines, $(wc -c <"$script") bytes"

# Both must read the script to the end and leave no block behind.
"$treeshell" -q "$script"
"$plain" "$script"

# Paired runs, the two programs in turn, so that a change in the load of
# the machine during the measurement falls on both alike.
for _ in $(seq "$runs"); do
    for which in treeshell plain; do
        start=$(date +%s%N)
        if [ "$which" = treeshell ]; then "$treeshell" -q "$script"; else "$plain" "$script"; fi
        echo "$which $((($(date +%s%N) - start) / 1000000))" >>"$work/times"
    done
done
median() {
    awk -v which="$1" '$1 == which { print $2 }' "$work/times" | sort -n |
        awk '{ t[NR] = $1 } END { print (NR % 2) ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2 }'
}
treeshell_ms=$(median treeshell)
plain_ms=$(median plain)
echo "paired runs: $runs each; median treeshell -q ${treeshell_ms} ms, getline_append ${plain_ms} ms," \
    "ratio $(awk -v a="$treeshell_ms" -v b="$plain_ms" 'BEGIN { printf "%.2f", a / b }')"

# hyperfine's statistics too, where it is installed (Debian package
# hyperfine); it runs all runs of one command before the other's.
if command -v hyperfine >/dev/null 2>&1; then
    hyperfine --shell=none --warmup 2 --runs "$runs" --export-markdown "$work/result.md" \
        "$treeshell -q $script" "$plain $script" >/dev/null
    cat "$work/result.md"
fi
