#!/usr/bin/env python3
"""Runs every case of treelib_bench in a process of its own, in rounds, the
cases in a new random order each round, and writes all runs to one JSON
report in Google Benchmark's format (each run tagged with its round).

A process per case keeps each case's heap as fresh as in a program of its
own: one case's freed blocks do not decide where the next case's nodes go.
Rounds spread the machine's slow and fast spells over all cases alike.

    bench/run.py build/check/bench/treelib_bench --rounds 7 \\
        --sizes 1000,100000,1000000 --out bench/results.json

compare.py and plot.py read the report."""
import argparse
import json
import os
import random
import subprocess
import sys
import tempfile
import time


def list_cases(binary, sizes, pattern):
    command = [binary, f"--sizes={sizes}", "--benchmark_list_tests"]
    if pattern:
        command.append(f"--benchmark_filter={pattern}")
    listing = subprocess.run(command, check=True, capture_output=True, text=True).stdout
    return [line.strip() for line in listing.splitlines() if line.strip()]


def run_case(binary, sizes, case, min_time, scratch):
    """One process for one case; returns its runs."""
    command = [
        binary, f"--sizes={sizes}", f"--benchmark_filter=^{case}$",
        f"--benchmark_min_time={min_time}", f"--benchmark_out={scratch}",
        "--benchmark_out_format=json",
    ]
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL)
    with open(scratch) as file:
        report = json.load(file)
    return report["context"], report["benchmarks"]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("binary")
    parser.add_argument("--rounds", type=int, default=7)
    parser.add_argument("--sizes", default="1000,100000,1000000")
    parser.add_argument("--min-time", default="0.2", help="--benchmark_min_time of each process (seconds)")
    parser.add_argument("--filter", default="", help="only the cases this Google Benchmark filter selects")
    parser.add_argument("--seed", type=int, default=None, help="seed of the case order (default: random)")
    parser.add_argument("--out", required=True)
    options = parser.parse_args()

    cases = list_cases(options.binary, options.sizes, options.filter)
    order = random.Random(options.seed)
    runs = []
    context = None
    started = time.monotonic()
    fd, scratch = tempfile.mkstemp(suffix=".json")
    os.close(fd)
    try:
        for round_number in range(options.rounds):
            order.shuffle(cases)
            for index, case in enumerate(cases):
                print(f"round {round_number + 1}/{options.rounds}, case {index + 1}/{len(cases)}: {case}",
                      file=sys.stderr, flush=True)
                context, found = run_case(options.binary, options.sizes, case, options.min_time, scratch)
                for run in found:
                    run["round"] = round_number
                runs.extend(found)
    finally:
        os.unlink(scratch)
    context["rounds"] = options.rounds
    context["process_per_case"] = True
    context["wall_seconds"] = round(time.monotonic() - started, 1)
    with open(options.out, "w") as file:
        json.dump({"context": context, "benchmarks": runs}, file, indent=1)
    print(f"{len(runs)} runs in {context['wall_seconds']} s -> {options.out}", file=sys.stderr)


if __name__ == "__main__":
    main()
