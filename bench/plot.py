#!/usr/bin/python3
"""Draws a JSON report of treelib_bench (see bench/run.py) as one SVG: a
panel per operation, nodes per second against the number of names, a line
per container. Points are medians over the rounds; the bars span the lowest
and highest round.

    bench/plot.py bench/results.json bench/results.svg

Needs matplotlib (Debian: python3-matplotlib), hence /usr/bin/python3."""
import json
import statistics
import sys
from collections import defaultdict

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402 (the backend comes first)
from matplotlib.ticker import FixedLocator, FuncFormatter, LogLocator, NullFormatter  # noqa: E402

# family -> (label, colour, marker)
CONTAINERS = {
    "tree": ("treelib", "#1f4e9c", "o"),
    "set": ("std::set", "#d08c00", "s"),
    "btree": ("absl::btree_set", "#2a9d5c", "^"),
    "bstree": ("boost::intrusive::bstree", "#b03a48", "D"),
    "fwrite": ("one fwrite of the same bytes", "#666666", "v"),
}

# panel title -> [(family, case, line style)]
PANELS = [
    ("insertion", [("tree", "append", "-"), ("set", "insert", "-"), ("btree", "insert", "-"),
                   ("bstree", "insert", "-")]),
    ("lookup (isIn, find)", [("tree", "isIn", "-"), ("set", "find", "-"), ("btree", "find", "-"),
                             ("bstree", "find", "-")]),
    ("removal (removeTree, erase)", [("tree", "removeTree", "-"), ("set", "erase", "-"),
                                     ("btree", "erase", "-"), ("bstree", "erase", "-")]),
    ("rebuilding (sortToBalance) / copying", [("tree", "sortToBalance", "-"), ("set", "copy", "-"),
                                              ("btree", "copy", "-"), ("bstree", "copy", "-")]),
    ("freeing (destroyTree, clear)", [("tree", "destroyTree", "-"), ("set", "clear", "-"),
                                      ("btree", "clear", "-"), ("bstree", "clear", "-")]),
    ("drawing to a file in memory\n(solid: new file, dashed: overwritten)",
     [("tree", "output", "-"), ("fwrite", "output", "-"), ("tree", "outputOverwrite", "--"),
      ("fwrite", "outputOverwrite", "--")]),
]


def load(path):
    with open(path) as file:
        report = json.load(file)
    rates = defaultdict(list)
    for entry in report["benchmarks"]:
        if entry.get("run_type") == "aggregate" or not entry.get("items_per_second"):
            continue
        family, operation, size = entry["run_name"].split("/")[:3]
        rates[(family, operation, int(size))].append(entry["items_per_second"])
    return rates


def main():
    rates = load(sys.argv[1])
    plt.rcParams.update({"font.size": 10, "svg.fonttype": "none", "svg.hashsalt": "treelib"})
    figure, axes = plt.subplots(2, 3, figsize=(13, 8.4))
    shown = {}
    all_sizes = sorted({size for (_, _, size) in rates})
    for axis, (title, lines) in zip(axes.flat, PANELS):
        for family, case, style in lines:
            points = sorted((size, values) for (f, c, size), values in rates.items() if f == family and c == case)
            if not points:
                continue
            sizes = [size for size, _ in points]
            medians = [statistics.median(values) / 1e6 for _, values in points]
            low = [m - min(values) / 1e6 for m, (_, values) in zip(medians, points)]
            high = [max(values) / 1e6 - m for m, (_, values) in zip(medians, points)]
            label, colour, marker = CONTAINERS[family]
            line = axis.errorbar(sizes, medians, yerr=[low, high], color=colour, marker=marker, linestyle=style,
                                 capsize=3, markersize=5, linewidth=1.6)
            if style == "-":
                shown.setdefault(label, line)
        axis.set_title(title)
        axis.set_xscale("log")
        axis.set_yscale("log")
        axis.set_xlabel("names in the container (n)")
        axis.set_ylabel("million nodes per second")
        axis.xaxis.set_major_locator(FixedLocator(all_sizes))
        axis.xaxis.set_major_formatter(FuncFormatter(lambda value, _: f"{value:,.0f}"))
        axis.xaxis.set_minor_formatter(NullFormatter())
        axis.yaxis.set_major_locator(LogLocator(base=10, subs=(1.0, 2.0, 5.0)))
        axis.yaxis.set_major_formatter(FuncFormatter(lambda value, _: f"{value:g}"))
        axis.yaxis.set_minor_formatter(NullFormatter())
        axis.set_xlim(all_sizes[0] / 1.6, all_sizes[-1] * 1.6)
        axis.grid(True, which="major", alpha=0.35)
    figure.legend(shown.values(), shown.keys(), loc="upper center", ncol=len(shown), frameon=False)
    figure.tight_layout(rect=(0, 0, 1, 0.95))
    figure.savefig(sys.argv[2], format="svg", metadata={"Date": None})


if __name__ == "__main__":
    main()
