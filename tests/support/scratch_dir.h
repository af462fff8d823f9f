// A directory of a test's own, for files the test writes.
#ifndef TESTS_SUPPORT_SCRATCH_DIR_H
#define TESTS_SUPPORT_SCRATCH_DIR_H

#include <filesystem>

namespace treelib_test {

// A new, empty directory under GoogleTest's temporary directory, named
// after `prefix`; removed with all it holds when the object goes, also when
// a test has made parts of it read-only. Throws std::runtime_error when the
// directory cannot be made.
class ScratchDir {
public:
    explicit ScratchDir(const char* prefix = "treelib_test");
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    // The directory.
    [[nodiscard]] const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;  // the directory made
};

}  // namespace treelib_test

#endif  // TESTS_SUPPORT_SCRATCH_DIR_H
