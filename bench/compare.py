#!/usr/bin/env python3
"""Reads a JSON report of treelib_bench (--benchmark_out=<file>) and prints
a Markdown table of each library case's time as a ratio of its std::set
counterpart (below 1: the library is faster), from the medians when the run
had repetitions."""
import json
import sys

PAIRS = [
    ("append", "insert"), ("isIn", "find"), ("ord", "find"), ("card", "size"),
    ("removeTree", "erase"), ("removePartTree", "erase"), ("sortToRight", "copy"),
    ("sortToLeft", "copy"), ("sortToBalance", "copy"), ("destroyTree", "clear"),
    ("output", "print"),
]
SIZES = ["10", "1000", "100000"]


def times(report):
    result = {}
    for entry in report["benchmarks"]:
        if entry.get("run_type") == "aggregate" and entry.get("aggregate_name") != "median":
            continue
        family, operation, size = entry["run_name"].split("/")[:3]
        result[(family, operation, size)] = entry["real_time"]
    return result


def main():
    with open(sys.argv[1]) as file:
        report = json.load(file)
    measured = times(report)
    print("| library case | std::set case | " + " | ".join(f"n = {int(n):,}" for n in SIZES) + " |")
    print("|---|---|" + "---:|" * len(SIZES))
    for tree_op, set_op in PAIRS:
        cells = []
        for size in SIZES:
            tree_time = measured.get(("tree", tree_op, size))
            set_time = measured.get(("set", set_op, size))
            cells.append(f"{tree_time / set_time:.2f}" if tree_time and set_time else "-")
        print(f"| `{tree_op}` | `{set_op}` | " + " | ".join(cells) + " |")


if __name__ == "__main__":
    main()
