// absl::btree_set<std::string> under the library's order: a B-tree, many
// names to a node, each short name inside its node.
#include <absl/container/btree_set.h>

#include <string>

#include "bench_support.h"

namespace treelib_bench {

void registerBtreeCases() { SetCases<absl::btree_set<std::string, FoldedLess>>::registerAll("btree"); }

}  // namespace treelib_bench
