// The experiment panel's measurements (experiment.js): the same names
// appended to a scratch tree in an order the page gives, or in the order
// sortToBalance leaves them, and the height treelib's visitor measures.
// The learner's session, its tree and memcount are not touched.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <string>

#include "treelib/tree.h"
#include "treeshell/core/tree_history.h"
#include "treeshell/core/tree_levels.h"
#include "web/bindings/exports.h"
#include "web/bindings/page_session.h"

namespace {

// The last answer, kept until the next call.
std::string& experimentAnswer() {
    static std::string answer;
    return answer;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* treeshell_experiment(std::size_t namesLength, int balanced) {
    const std::string& input = page::session().input;
    const std::size_t length = std::min(namesLength, input.size());
    treelib::Tree tree = treelib::appendNames(input.data(), length, treelib::mkEmpty());
    if (balanced != 0) {
        tree = treelib::sortToBalance(tree);
        const std::string preorder = treeshell::preorderNames(tree);
        tree = treelib::destroyTree(tree);
        tree = treelib::appendNames(preorder.data(), preorder.size(), treelib::mkEmpty());
    }
    const treeshell::TreeLevels levels = treeshell::treeLevels(tree);
    tree = treelib::destroyTree(tree);
    experimentAnswer() = "{\"names\":" + std::to_string(levels.names) + ",\"height\":" + std::to_string(levels.height) +
                         ",\"levelSum\":" + std::to_string(levels.levelSum) + "}";
    return experimentAnswer().c_str();
}

}  // extern "C"
