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


def medians(report):
    """(family, operation, size) -> (time, nodes per second) of each case."""
    result = {}
    for entry in report["benchmarks"]:
        if entry.get("run_type") == "aggregate" and entry.get("aggregate_name") != "median":
            continue
        family, operation, size = entry["run_name"].split("/")[:3]
        result[(family, operation, size)] = (entry["real_time"], entry.get("items_per_second"))
    return result


def main():
    with open(sys.argv[1]) as file:
        report = json.load(file)
    measured = medians(report)
    largest = SIZES[-1]
    print("| library case | std::set case | " + " | ".join(f"n = {int(n):,}" for n in SIZES) +
          f" | library, nodes/s at n = {int(largest):,} | std::set, nodes/s |")
    print("|---|---|" + "---:|" * (len(SIZES) + 2))
    for tree_op, set_op in PAIRS:
        cells = []
        for size in SIZES:
            tree_case = measured.get(("tree", tree_op, size))
            set_case = measured.get(("set", set_op, size))
            cells.append(f"{tree_case[0] / set_case[0]:.2f}" if tree_case and set_case else "-")
        for family, operation in (("tree", tree_op), ("set", set_op)):
            case = measured.get((family, operation, largest))
            cells.append(f"{case[1] / 1e6:.2f} M" if case and case[1] else "-")
        print(f"| `{tree_op}` | `{set_op}` | " + " | ".join(cells) + " |")


if __name__ == "__main__":
    main()
