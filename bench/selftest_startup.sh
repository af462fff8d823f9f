#!/usr/bin/env bash
# Compares the cost of a whole self-test run with that of a program that
# only writes the same bytes with one fwrite, in paired runs (hyperfine).
# Usage: bench/selftest_startup.sh [build directory]   (default build/check)
set -euo pipefail
build=$(realpath "${1:-build/check}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$build/selftest/selftest" >"$work/transcript"
cat >"$work/one_fwrite.c" <<C
#include <stdio.h>
__asm__(".section .rodata\n"
        "transcript: .incbin \"$work/transcript\"\n"
        "transcript_end:\n"
        ".globl transcript_start, transcript_size\n"
        "transcript_start: .quad transcript\n"
        "transcript_size: .quad transcript_end - transcript\n"
        ".text\n");
extern const char* const transcript_start;
extern const unsigned long transcript_size;
int main(void) { return fwrite(transcript_start, 1, transcript_size, stdout) == transcript_size ? 0 : 1; }
C
cc -O2 -o "$work/one_fwrite" "$work/one_fwrite.c"
cmp <("$work/one_fwrite") "$work/transcript"

hyperfine --shell=none --warmup 100 --runs "${RUNS:-2000}" --export-markdown "$work/result.md" \
    "$build/selftest/selftest" "$work/one_fwrite"
cat "$work/result.md"
