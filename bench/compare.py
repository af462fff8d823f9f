#!/usr/bin/env python3
"""Reads a JSON report of treelib_bench (from bench/run.py, or from one
process with --benchmark_out=<file> and --benchmark_repetitions) and prints
Markdown tables: each library case's time as a ratio of the nearest case of
every peer (below 1: the library is faster), and the heap a name costs.

A ratio is the median over the rounds (or repetitions) of the ratio within
each round; the range after it is the lowest and highest of those ratios."""
import json
import statistics
import sys
from collections import defaultdict

PEERS = {"set": "std::set", "btree": "absl::btree_set", "bstree": "bstree", "fwrite": "one fwrite",
         "walk": "in-order walk by hand", "tree": "library"}
# The families of the other containers, for the tables of rates and heap.
CONTAINERS = ["set", "btree", "bstree"]

# (operation, library case, [(peer family, peer case), ...])
ROWS = [
    ("insertion", "append", [("set", "insert"), ("btree", "insert"), ("bstree", "insert")]),
    ("lookup", "isIn", [("set", "find"), ("btree", "find"), ("bstree", "find")]),
    ("lookup", "ord", [("set", "find")]),
    ("removal", "removeTree", [("set", "erase"), ("btree", "erase"), ("bstree", "erase")]),
    ("removal", "removePartTree", [("set", "erase")]),
    ("rebuilding / copying", "sortToBalance", [("set", "copy"), ("btree", "copy"), ("bstree", "copy")]),
    ("rebuilding / copying", "sortToRight", [("set", "copy")]),
    ("rebuilding / copying", "sortToLeft", [("set", "copy")]),
    ("freeing", "destroyTree", [("set", "clear"), ("btree", "clear"), ("bstree", "clear")]),
    ("counting", "card", [("set", "size")]),
    ("drawing, new file", "output", [("fwrite", "output")]),
    ("drawing, file overwritten", "outputOverwrite", [("fwrite", "outputOverwrite")]),
    ("drawing to a stream of its own, new file", "outputTo", [("tree", "output")]),
    ("visiting in order", "forEachInOrder", [("walk", "inOrder")]),
]


def load(path):
    """(family, operation, size) -> {pairing index: run} of the timed runs,
    and the memory counters by (family, size)."""
    with open(path) as file:
        report = json.load(file)
    runs = defaultdict(dict)
    memory = {}
    for entry in report["benchmarks"]:
        if entry.get("run_type") == "aggregate":
            continue
        family, operation, size = entry["run_name"].split("/")[:3]
        if operation == "memory":
            memory[(family, size)] = entry
            continue
        index = entry.get("round", entry.get("repetition_index", 0))
        runs[(family, operation, size)][index] = entry
    return report, runs, memory


def sizes_of(runs):
    return sorted({size for (_, _, size) in runs}, key=int)


def number(ratio):
    # Ratios against an O(1) operation run into the millions.
    return f"{ratio:,.0f}" if ratio >= 100 else f"{ratio:.2f}"


def ratio_cell(tree_runs, peer_runs):
    paired = [tree_runs[i]["real_time"] / peer_runs[i]["real_time"] for i in tree_runs if i in peer_runs]
    if not paired:
        return "-"
    median = statistics.median(paired)
    if len(paired) == 1:
        return number(median)
    return f"{number(median)} ({number(min(paired))}-{number(max(paired))})"


def rate(case_runs):
    rates = [run["items_per_second"] for run in case_runs.values() if run.get("items_per_second")]
    return statistics.median(rates) if rates else None


def main():
    report, runs, memory = load(sys.argv[1])
    sizes = sizes_of(runs)
    print("| operation | library case | peer case | " + " | ".join(f"n = {int(n):,}" for n in sizes) + " |")
    print("|---|---|---|" + "---:|" * len(sizes))
    for operation, tree_case, peers in ROWS:
        for family, peer_case in peers:
            cells = []
            for size in sizes:
                tree_runs = runs.get(("tree", tree_case, size))
                peer_runs = runs.get((family, peer_case, size))
                cells.append(ratio_cell(tree_runs, peer_runs) if tree_runs and peer_runs else "-")
            if all(cell == "-" for cell in cells):
                continue
            print(f"| {operation} | `{tree_case}` | {PEERS[family]} `{peer_case}` | " + " | ".join(cells) + " |")

    print()
    largest = sizes[-1]
    print(f"Nodes per second at n = {int(largest):,} (medians):")
    print()
    families = ["tree"] + CONTAINERS
    print("| operation | " + " | ".join("library" if f == "tree" else PEERS[f] for f in families) + " |")
    print("|---|" + "---:|" * len(families))
    for operation, tree_case, peers in ROWS:
        if tree_case in ("ord", "removePartTree", "sortToRight", "sortToLeft", "card", "outputOverwrite", "outputTo",
                         "forEachInOrder"):
            continue
        peer_case = dict(peers).get("set") or peers[0][1]
        cells = []
        for family in families:
            case = tree_case if family == "tree" else peer_case
            value = rate(runs.get((family, case, largest), {}))
            cells.append(f"{value / 1e6:.2f} M" if value else "-")
        if tree_case == "output":
            fwrite = rate(runs.get(("fwrite", "output", largest), {}))
            cells[-1] = f"(one fwrite: {fwrite / 1e6:.2f} M)" if fwrite else "-"
        print(f"| {operation} (`{tree_case}`) | " + " | ".join(cells) + " |")

    if memory:
        print()
        print("Heap per name:")
        print()
        print("| container | " + " | ".join(f"n = {int(n):,}" for n in sizes) + " |")
        print("|---|" + "---:|" * len(sizes))
        for family in families:
            cells = []
            for size in sizes:
                entry = memory.get((family, size))
                if entry is None:
                    cells.append("-")
                    continue
                cell = f"{entry['heap_bytes_per_name']:.1f} B"
                if "blocks_per_name" in entry:
                    cell += f", {entry['blocks_per_name']:.0f} counted blocks"
                cells.append(cell)
            name = "library" if family == "tree" else PEERS[family]
            print(f"| {name} | " + " | ".join(cells) + " |")

    context = report.get("context", {})
    rounds = context.get("rounds")
    if rounds:
        print()
        print(f"{rounds} rounds, each case in a process of its own, cases in random order each round.")


if __name__ == "__main__":
    main()
