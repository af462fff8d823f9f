// Test seam under replaceFile: the functions below exist only in the tests'
// build of file_replace.cpp (TREESHELL_FILE_REPLACE_SEAM).
//
// Tests swap the system calls that replaceFile makes on the temporary file
// and its directory, so that they can make any one of them fail with the
// error a real system gives. The program's build of the module calls the
// system directly, through a constant table of these calls.
#ifndef TREESHELL_FILE_REPLACE_CALLS_H
#define TREESHELL_FILE_REPLACE_CALLS_H

#include <sys/types.h>

#include <cstddef>

namespace treeshell::testing {

// The system calls replaceFile makes once the target's name is resolved,
// each with the shape of the call it stands for. A replacement reports a
// failure as the call does: -1 with errno set.
struct FileReplaceCalls {
    // Writes of the temporary file's stream; a short count is a failure.
    ssize_t (*write)(int fd, const void* bytes, std::size_t size);
    int (*fchown)(int fd, uid_t owner, gid_t group);    // the owner and group, then the group alone
    int (*fchmod)(int fd, mode_t mode);                 // the permission bits
    int (*fsync)(int fd);                               // the temporary file, then the directory
    int (*close)(int fd);                               // the temporary file's, as its stream is closed
    int (*rename)(const char* from, const char* to);    // the temporary file over the target
    int (*openDirectory)(const char* path, int flags);  // open(2) of the directory, to sync it
    int (*makeTemporary)(char* pattern);                // mkstemp(3) of the temporary file beside the target
};

// The calls of the system itself, as the program's build makes them.
[[nodiscard]] FileReplaceCalls systemFileReplaceCalls() noexcept;

// Makes replaceFile use `replacement` and returns the ones in place before.
FileReplaceCalls setFileReplaceCalls(const FileReplaceCalls& replacement) noexcept;

}  // namespace treeshell::testing

#endif  // TREESHELL_FILE_REPLACE_CALLS_H
