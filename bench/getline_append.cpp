// The plainest program that runs a script of "append NAME" lines, from the
// file named by its argument: reads each line with getline and appends the
// rest of it after "append ". It parses nothing else and draws nothing, so
// that bench/treeshell_append.sh can time `treeshell -q FILE` against the
// least any reader of such a script must do.
#include <sys/types.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "treelib/counted_memory.h"
#include "treelib/tree.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: getline_append FILE\n", stderr);
        return 2;
    }
    std::FILE* in = std::fopen(argv[1], "r");  // NOLINT(cppcoreguidelines-pro-bounds-pointer-arithmetic)
    if (in == nullptr) {
        std::perror("getline_append");
        return 2;
    }
    static constexpr char kPrefix[] = "append ";
    constexpr std::size_t kPrefixLength = sizeof kPrefix - 1;
    char* line = nullptr;
    std::size_t capacity = 0;
    treelib::Tree tree = treelib::mkEmpty();
    for (ssize_t length = 0; (length = ::getline(&line, &capacity, in)) >= 0;) {
        if (length > 0 && line[length - 1] == '\n') {  // NOLINT(cppcoreguidelines-pro-bounds-pointer-arithmetic)
            line[length - 1] = '\0';                   // NOLINT(cppcoreguidelines-pro-bounds-pointer-arithmetic)
        }
        if (std::strncmp(line, kPrefix, kPrefixLength) == 0) {
            tree =
                treelib::append(line + kPrefixLength, tree);  // NOLINT(cppcoreguidelines-pro-bounds-pointer-arithmetic)
        }
    }
    std::fclose(in);
    std::free(line);  // NOLINT(cppcoreguidelines-no-malloc): getline's buffer
    tree = treelib::destroyTree(tree);
    return (treelib::isEmpty(nullptr, tree) == 1 && treelib::memcount() == 0) ? 0 : 1;
}
