/*
 * Moves whole files to and from strings through binary streams, reporting failures as non-fatal
 * GoogleTest expectations.
 */
#include "file_text.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace treelib_test {

std::string readFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    EXPECT_TRUE(file) << "cannot read " << path;
    // A stream that failed to open yields no characters, so the result is empty.
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary);
    file << text;
    EXPECT_TRUE(file) << "cannot write " << path;
}

}  // namespace treelib_test
