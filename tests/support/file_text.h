// Reading and writing whole files in the tests.
#ifndef TESTS_SUPPORT_FILE_TEXT_H
#define TESTS_SUPPORT_FILE_TEXT_H

#include <filesystem>
#include <string>

namespace treelib_test {

// The whole contents of the file at `path`, byte for byte. A file that
// cannot be opened is a test failure ("cannot read"), and gives "".
[[nodiscard]] std::string readFile(const std::filesystem::path& path);

// Makes the file at `path` hold exactly `text`, replacing what was there.
// A file that cannot be written is a test failure ("cannot write").
void writeFile(const std::filesystem::path& path, const std::string& text);

}  // namespace treelib_test

#endif  // TESTS_SUPPORT_FILE_TEXT_H
