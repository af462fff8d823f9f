#!/usr/bin/env bash
# Times `treeshell -q` on a script of 1,000,000 "append NAME" lines (random
# names of eight mixed-case letters, the same on every run) against
# treelib_getline_append, which only reads the lines with getline and
# appends the names. Paired runs with hyperfine when it is installed
# (Debian package hyperfine), otherwise repeated runs timed by the shell.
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

if command -v hyperfine >/dev/null 2>&1; then
    hyperfine --shell=none --warmup 2 --runs "$runs" --export-markdown "$work/result.md" \
        "$treeshell -q $script" "$plain $script"
    cat "$work/result.md"
else
    for command in "$treeshell -q" "$plain"; do
        echo "== $command, $runs runs, milliseconds each"
        for _ in $(seq "$runs"); do
            start=$(date +%s%N)
            $command "$script"
            echo $((($(date +%s%N) - start) / 1000000))
        done
    done
fi
