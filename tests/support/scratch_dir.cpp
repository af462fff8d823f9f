/*
 * Creates a uniquely named directory with mkdtemp and deletes its whole tree on destruction.
 */
#include "scratch_dir.h"

#include <stdlib.h>  // mkdtemp

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <system_error>

namespace treelib_test {

namespace fs = std::filesystem;

ScratchDir::ScratchDir(const char* prefix) {
    std::string pattern = (fs::path(::testing::TempDir()) / (std::string(prefix) + ".XXXXXX")).string();
    // mkdtemp replaces the six X characters in place, so it needs a writable string, which then
    // holds the real path.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a directory like " + pattern + ": " + std::strerror(errno));
    }
    path_ = pattern;
}

ScratchDir::~ScratchDir() {
    // Directories a test made read-only must become writable again for
    // their entries to be removed.
    std::error_code ignored;
    for (const auto& entry : fs::recursive_directory_iterator(path_, ignored)) {
        if (entry.is_directory(ignored)) {
            // The iterator yields a directory before entering it, so the added rights are there in
            // time.
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        }
    }
    fs::remove_all(path_, ignored);
}

}  // namespace treelib_test
