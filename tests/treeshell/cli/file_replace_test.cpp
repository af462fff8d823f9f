// Replacing files: the built program's "svg" over every kind of target it
// must write or refuse, under a size limit, on a full file system and when
// ended by a signal mid-way; and the module itself in this process.
#include <fcntl.h>
#include <sched.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <grp.h>
#include <poll.h>
#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "file_text.h"
#include "process_capture.h"
#include "scratch_dir.h"
#include "test_names.h"
#include "treeshell/cli/file_replace.h"
#include "treeshell/cli/file_replace_calls.h"
#include "treeshell/cli/posix_files.h"
#include "treeshell/core/message_text.h"
#include "treeshell/core/svg_picture.h"

namespace {

namespace fs = std::filesystem;
using treelib_test::readFile;
using treelib_test::writeFile;

// The user and group an unprivileged run has, when the tests run as root.
constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;

// The umask of every run, so a new file's mode is known: 0666 less it.
constexpr mode_t kUmask = 027;
constexpr mode_t kNewFileMode = 0640;

// One directory entry as lstat and a read see it.
struct Entry {
    std::string kind;   // "file", "link", "dir" or "other"
    std::string bytes;  // a file's content, a link's target
    mode_t mode = 0;    // permission bits
    uid_t uid = 0;      // owner
    gid_t gid = 0;      // group
    ino_t inode = 0;    // to tell a replaced file from one written in place
    nlink_t links = 0;  // hard links
    bool operator==(const Entry&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Entry& e) {
    return out << e.kind << " mode " << std::oct << e.mode << std::dec << " owner " << e.uid << ':' << e.gid
               << " inode " << e.inode << " links " << e.links << " bytes " << e.bytes.size() << ": "
               << e.bytes.substr(0, 40);
}

// Everything under `root`, by relative name: equal before and after
// exactly when nothing was added, removed, replaced or changed.
std::map<std::string, Entry> snapshot(const fs::path& root) {
    std::map<std::string, Entry> entries;
    for (const auto& item : fs::recursive_directory_iterator(root)) {
        struct stat status {};
        if (lstat(item.path().c_str(), &status) != 0) {
            ADD_FAILURE() << "lstat " << item.path() << ": " << std::strerror(errno);
            continue;
        }
        Entry entry{"other", "", status.st_mode & 07777U, status.st_uid, status.st_gid, status.st_ino, status.st_nlink};
        if (S_ISREG(status.st_mode)) {
            entry.kind = "file";
            entry.bytes = readFile(item.path());
        } else if (S_ISLNK(status.st_mode)) {
            entry.kind = "link";
            entry.bytes = fs::read_symlink(item.path()).string();
        } else if (S_ISDIR(status.st_mode)) {
            entry.kind = "dir";
            entry.inode = 0;  // its entries show what changed in it
        }
        entries[item.path().lexically_relative(root).string()] = entry;
    }
    return entries;
}

// The temporary files left anywhere under `root`.
std::vector<std::string> temporaryFiles(const fs::path& root) {
    std::vector<std::string> found;
    for (const auto& item : fs::recursive_directory_iterator(root)) {
        if (item.path().filename().string().starts_with(".treeshell-")) {
            found.push_back(item.path().string());
        }
    }
    return found;
}

// How a run of the program is held back.
enum class Restriction {
    kNone,            // as the tests run
    kUnprivileged,    // as nobody:nogroup when the tests run as root, else as they run
    kFileSizeLimit,   // RLIMIT_FSIZE of 100 KiB with SIGXFSZ at its default action (ulimit -f 100)
    kSmallFileSystem  // the target on a full 64 KiB tmpfs (root only)
};

// Where a run happens: `work`, where the target is, and `io`, with the
// script and what the program prints.
struct Place {
    fs::path work;  // the program's working directory
    fs::path io;    // the script, and its standard output and error
    uid_t uid;      // the user the program runs as
    gid_t gid;      // and its group

    [[nodiscard]] fs::path script() const { return io / "s.tree"; }
    [[nodiscard]] fs::path out() const { return io / "out.txt"; }
    [[nodiscard]] fs::path err() const { return io / "err.txt"; }

    // Writes `name` in `work` as a file of the runner's, with `mode`.
    void own(const std::string& name, const std::string& text, mode_t mode) const {
        const fs::path path = work / name;
        writeFile(path, text);
        EXPECT_EQ(lchown(path.c_str(), uid, gid), 0) << std::strerror(errno);
        EXPECT_EQ(chmod(path.c_str(), mode), 0) << std::strerror(errno);
    }
};

// Starts the program in `place.work` with the script and options, its
// standard output and error in files, every ending signal at its default
// action and unblocked but `ignoredSignal` (if not 0), which is ignored,
// the umask kUmask, held back as `restriction` says.
pid_t startTreeshell(const Place& place, Restriction restriction, int ignoredSignal = 0) {
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = fork();
    if (child != 0) {
        return child;
    }
    const int in = open("/dev/null", O_RDONLY);
    const int out = open(place.out().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(place.err().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0 ||
        chdir(place.work.c_str()) != 0) {
        _exit(125);
    }
    umask(kUmask);
    for (int signal = 1; signal < NSIG; ++signal) {
        std::signal(signal, signal == ignoredSignal ? SIG_IGN : SIG_DFL);  // SIGKILL, SIGSTOP: no effect
    }
    // No core file from SIGQUIT among the files the test compares.
    const rlimit noCore{0, 0};
    if (setrlimit(RLIMIT_CORE, &noCore) != 0) {
        _exit(125);
    }
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    if (restriction == Restriction::kFileSizeLimit) {
        const rlimit limit{rlim_t{100} * 1024, rlim_t{100} * 1024};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            _exit(125);
        }
    }
    if (place.uid != geteuid() && (setgroups(0, nullptr) != 0 || setgid(place.gid) != 0 || setuid(place.uid) != 0)) {
        _exit(125);
    }
    const std::string script = place.script().string();
    execl(TREESHELL_PATH, "treeshell", "-q", script.c_str(), static_cast<char*>(nullptr));
    _exit(126);
}

// How a started program ended.
struct Ending {
    int exitStatus = -1;  // or -1 when a signal ended it
    int signal = 0;       // the signal that ended it, or 0
};

Ending waitFor(pid_t child) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            ADD_FAILURE() << "waitpid: " << std::strerror(errno);
            return {};
        }
    }
    return WIFEXITED(status) ? Ending{WEXITSTATUS(status), 0} : Ending{-1, WTERMSIG(status)};
}

// "append" with `count` distinct names, as one line.
std::string appendLine(int count) {
    std::mt19937 random(16);  // NOLINT(cert-msc32-c,cert-msc51-cpp): the same names each time
    std::string line = "append";
    for (int i = 0; i < count; ++i) {
        line += ' ';
        line += std::to_string(i);
        for (int letter = 0; letter < 6; ++letter) {
            line += static_cast<char>('a' + random() % 26);
        }
    }
    return line + '\n';
}

// Whether the user nobody can write in `dir` (and reach it): asked in a
// child that becomes nobody.
bool nobodyCanWriteIn(const fs::path& dir) {
    const treelib_test::ChildResult result = treelib_test::runInChild([&] {
        if (setgroups(0, nullptr) != 0 || setgid(kNogroup) != 0 || setuid(kNobody) != 0) {
            return 2;
        }
        return access(dir.c_str(), W_OK | X_OK) == 0 ? 0 : 1;
    });
    return result.exitStatus == 0;
}

// A tmpfs of 64 KiB mounted on a directory for as long as the object
// lives, in a mount namespace of this process's own, so that nothing
// outlives the test process.
class SmallFileSystem {
public:
    // Mounts on `dir`; afterwards mounted() says whether it worked and
    // why() why not.
    explicit SmallFileSystem(const fs::path& dir) : dir_(dir) {
        if (geteuid() != 0) {
            why_ = "mounting a tmpfs needs root";
        } else if (unshare(CLONE_NEWNS) != 0) {
            why_ = std::string("no mount namespace of its own: ") + std::strerror(errno);
        } else if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            why_ = std::string("cannot make the mounts private: ") + std::strerror(errno);
        } else if (mount("treeshell-test", dir.c_str(), "tmpfs", 0, "size=64k,mode=0755") != 0) {
            why_ = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
        } else {
            mounted_ = true;
        }
    }
    ~SmallFileSystem() {
        if (mounted_) {
            umount2(dir_.c_str(), MNT_DETACH);
        }
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    [[nodiscard]] bool mounted() const { return mounted_; }
    [[nodiscard]] const std::string& why() const { return why_; }

private:
    fs::path dir_;          // the mount point
    bool mounted_ = false;  // whether the tmpfs is there
    std::string why_;       // why not
};

// ---- The program's "svg" over every kind of target -----------------------

const char* const kEarlier = "an earlier picture\n";

// A target the program must write or refuse.
struct TargetCase {
    const char* label;  // names the case in the test's name
    // Prepares `place.work` and returns the FILE of "svg" (relative to it).
    std::string (*arrange)(const Place& place);
    Restriction restriction;  // how the run is held back
    int names;                // names in the tree drawn
    // Empty when the picture is written, else the reason the message gives.
    std::string reason;
    // On success: the file, in place.work, that now holds the picture.
    std::string written;
};

using treelib_test::PrintTo;

std::string makeFifo(const Place& place) {
    EXPECT_EQ(mkfifo((place.work / "picture.svg").c_str(), 0644), 0) << std::strerror(errno);
    return "picture.svg";
}

const TargetCase kTargetCases[] = {
    {"StandardOutputByDevice", [](const Place&) { return std::string("/dev/stdout"); }, Restriction::kNone, 3,
     "it is the program's standard output", ""},
    {"StandardOutputByName", [](const Place& place) { return place.out().string(); }, Restriction::kNone, 3,
     "it is the program's standard output", ""},
    {"StandardError", [](const Place&) { return std::string("/dev/stderr"); }, Restriction::kNone, 3,
     "it is the program's standard error", ""},
    {"Fifo", makeFifo, Restriction::kNone, 3, "not a regular file", ""},
    {"Directory",
     [](const Place& place) {
         fs::create_directory(place.work / "picture.svg");
         place.own("picture.svg/inside", kEarlier, 0644);
         return std::string("picture.svg");
     },
     Restriction::kNone, 3, std::strerror(EISDIR), ""},
    {"LinkLoop",
     [](const Place& place) {
         fs::create_symlink("b.svg", place.work / "a.svg");
         fs::create_symlink("a.svg", place.work / "b.svg");
         return std::string("a.svg");
     },
     Restriction::kNone, 3, std::strerror(ELOOP), ""},
    {"ReadOnlyFile",
     [](const Place& place) {
         place.own("picture.svg", kEarlier, 0444);
         return std::string("picture.svg");
     },
     Restriction::kUnprivileged, 3, std::strerror(EACCES), ""},
    {"OtherUsersFile",
     [](const Place& place) {
         writeFile(place.work / "picture.svg", kEarlier);  // root's, 0644
         chmod((place.work / "picture.svg").c_str(), 0644);
         return std::string("picture.svg");
     },
     Restriction::kUnprivileged, 3, std::strerror(EACCES), ""},
    {"ModeKept",
     [](const Place& place) {
         place.own("picture.svg", kEarlier, 0600);
         return std::string("picture.svg");
     },
     Restriction::kUnprivileged, 3, "", "picture.svg"},
    {"OwnerAndGroupKept",
     [](const Place& place) {
         writeFile(place.work / "picture.svg", kEarlier);
         EXPECT_EQ(chown((place.work / "picture.svg").c_str(), kNobody, kNogroup), 0) << std::strerror(errno);
         chmod((place.work / "picture.svg").c_str(), 0604);
         return std::string("picture.svg");
     },
     Restriction::kNone, 3, "", "picture.svg"},
    {"SymbolicLink",
     [](const Place& place) {
         fs::create_directory(place.work / "pictures");
         place.own("pictures/tree.svg", kEarlier, 0644);
         fs::create_symlink("pictures/tree.svg", place.work / "link.svg");
         return std::string("link.svg");
     },
     Restriction::kNone, 3, "", "pictures/tree.svg"},
    {"DanglingLink",
     [](const Place& place) {
         fs::create_directory(place.work / "pictures");
         fs::create_symlink("pictures/new.svg", place.work / "link.svg");
         return std::string("link.svg");
     },
     Restriction::kNone, 3, "", "pictures/new.svg"},
    {"HardLink",
     [](const Place& place) {
         place.own("a.svg", kEarlier, 0644);
         fs::create_hard_link(place.work / "a.svg", place.work / "b.svg");
         return std::string("a.svg");
     },
     Restriction::kNone, 3, "", "a.svg"},
    {"LongestName", [](const Place&) { return std::string(251, 'n') + ".svg"; }, Restriction::kNone, 3, "",
     std::string(251, 'n') + ".svg"},
    {"FullFileSystem",
     [](const Place& place) {
         writeFile(place.work / "small/picture.svg", kEarlier);
         return std::string("small/picture.svg");
     },
     Restriction::kSmallFileSystem, 2000, std::strerror(ENOSPC), ""},
    {"FileSizeLimit",
     [](const Place& place) {
         place.own("picture.svg", kEarlier, 0644);
         return std::string("picture.svg");
     },
     Restriction::kFileSizeLimit, 2000, std::strerror(EFBIG), ""},
};

class TargetTest : public ::testing::TestWithParam<TargetCase> {
protected:
    // The script: append, card, svg FILE, card.
    static std::string script(int names, const std::string& target) {
        return appendLine(names) + "card\nsvg \"" + target + "\"\ncard\n";
    }

    treelib_test::ScratchDir scratch_{"file_replace_test"};  // holds work and io
};

TEST_P(TargetTest, IsWrittenOrRefusedLeavingNoTemporaryFile) {
    const TargetCase& c = GetParam();
    const bool root = geteuid() == 0;
    const bool unprivileged = c.restriction == Restriction::kUnprivileged && root;
    if (std::string(c.label) == "OtherUsersFile" && !root) {
        GTEST_SKIP() << "a file of another user can be made only by root";
    }
    if (std::string(c.label) == "OwnerAndGroupKept" && !root) {
        GTEST_SKIP() << "only root may give the new file another user's ownership";
    }
    Place place{scratch_.path() / "work", scratch_.path() / "io", unprivileged ? kNobody : geteuid(),
                unprivileged ? kNogroup : getegid()};
    fs::create_directory(place.work);
    fs::create_directory(place.io);
    ASSERT_EQ(chmod(scratch_.path().c_str(), 0755), 0);
    ASSERT_EQ(chown(place.work.c_str(), place.uid, place.gid), 0) << std::strerror(errno);
    if (unprivileged && !nobodyCanWriteIn(place.work)) {
        GTEST_SKIP() << "the user nobody cannot reach " << place.work << " (the tests' temporary directory)";
    }
    std::optional<SmallFileSystem> small;
    if (c.restriction == Restriction::kSmallFileSystem) {
        fs::create_directory(place.work / "small");
        small.emplace(place.work / "small");
        if (!small->mounted()) {
            GTEST_SKIP() << "no small file system to fill: " << small->why();
        }
    }
    const std::string target = c.arrange(place);
    writeFile(place.script(), script(c.names, target));
    const auto before = snapshot(place.work);

    const Ending ending = waitFor(startTreeshell(place, c.restriction));

    const std::string out = readFile(place.out());
    const std::string err = readFile(place.err());
    EXPECT_EQ(temporaryFiles(place.work), std::vector<std::string>{});
    EXPECT_EQ(temporaryFiles(place.io), std::vector<std::string>{});
    auto after = snapshot(place.work);
    if (!c.reason.empty()) {
        EXPECT_EQ(ending.exitStatus, 1) << "signal " << ending.signal;
        EXPECT_EQ(err, "treeshell: " + place.script().string() + ":3: cannot write picture '" + target +
                           "': " + c.reason + "\n");
        EXPECT_EQ(out, std::to_string(c.names) + "\n") << "what the program printed before the svg is kept";
        EXPECT_EQ(after, before) << "the target or its directory changed";
        return;
    }

    EXPECT_EQ(ending.exitStatus, 0) << "signal " << ending.signal;
    EXPECT_EQ(err, "");
    EXPECT_EQ(out, std::to_string(c.names) + "\n" + std::to_string(c.names) + "\n");
    // The picture of the same tree, written where nothing is in the way.
    const Place reference{place.io, place.io, geteuid(), getegid()};
    writeFile(place.script(), appendLine(c.names) + "svg reference.svg\n");
    ASSERT_EQ(waitFor(startTreeshell(reference, Restriction::kNone)).exitStatus, 0) << readFile(place.err());
    const std::string picture = readFile(place.io / "reference.svg");
    ASSERT_NE(picture.find("A tree of " + std::to_string(c.names) + " names"), std::string::npos);

    // Everything as it was, but the picture in place of the written file:
    // a new file, with the old one's mode, owner and group, or for a new
    // name the mode of a new file and the runner's ownership.
    ASSERT_EQ(after.count(c.written), 1U) << c.written;
    const Entry& written = after[c.written];
    EXPECT_EQ(written.kind, "file");
    EXPECT_TRUE(written.bytes == picture) << "the written file does not hold the picture";
    EXPECT_EQ(written.links, 1U);
    if (before.count(c.written) == 1) {
        const Entry& earlier = before.at(c.written);
        EXPECT_NE(written.inode, earlier.inode) << "written in place, not replaced";
        EXPECT_EQ(written.mode, earlier.mode);
        EXPECT_EQ(written.uid, earlier.uid);
        EXPECT_EQ(written.gid, earlier.gid);
    } else {
        EXPECT_EQ(written.mode, kNewFileMode);
        EXPECT_EQ(written.uid, place.uid);
        EXPECT_EQ(written.gid, place.gid);
    }
    auto expected = before;
    expected[c.written] = written;
    // Other hard links of the earlier file keep it.
    for (auto& [name, entry] : expected) {
        if (name != c.written && entry.kind == "file" && before.count(c.written) == 1 &&
            entry.inode == before.at(c.written).inode) {
            EXPECT_EQ(entry.bytes, kEarlier);
            entry.links -= 1;
        }
    }
    EXPECT_EQ(after, expected);
}

INSTANTIATE_TEST_SUITE_P(Targets, TargetTest, ::testing::ValuesIn(kTargetCases), treelib_test::labelOf);

// ---- A signal while the picture is written -------------------------------

// Waits on `watch` (an inotify descriptor watching for files made) until a
// temporary file appears; false when none does within 20 s.
bool awaitTemporaryFile(int watch) {
    alignas(inotify_event) std::array<char, 4096> buffer{};
    pollfd ready{watch, POLLIN, 0};
    while (poll(&ready, 1, 20000) > 0) {
        const ssize_t got = read(watch, buffer.data(), buffer.size());
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
            if (event->len > 0 && std::string_view(event->name).starts_with(".treeshell-")) {
                return true;
            }
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    return false;
}

class SignalTest : public ::testing::TestWithParam<int> {
protected:
    treelib_test::ScratchDir scratch_{"file_replace_signal_test"};  // holds work and io
};

// The signal is sent as soon as the temporary file is made; the picture,
// some 45 MB, takes far longer to write than the signal to arrive. Should
// the program still have finished first, the run is repeated.
TEST_P(SignalTest, RemovesTheTemporaryFileAndEndsByTheSignal) {
    const int signal = GetParam();
    const Place place{scratch_.path() / "work", scratch_.path() / "io", geteuid(), getegid()};
    fs::create_directory(place.work);
    fs::create_directory(place.io);
    writeFile(place.work / "picture.svg", kEarlier);
    writeFile(place.script(), appendLine(200000) + "svg picture.svg\n");
    const auto before = snapshot(place.work);

    bool caught = false;
    for (int attempt = 0; attempt < 3 && !caught; ++attempt) {
        const int watch = inotify_init1(IN_CLOEXEC);
        ASSERT_GE(watch, 0) << std::strerror(errno);
        ASSERT_GE(inotify_add_watch(watch, place.work.c_str(), IN_CREATE), 0) << std::strerror(errno);
        const pid_t child = startTreeshell(place, Restriction::kNone);
        const bool appeared = awaitTemporaryFile(watch);
        close(watch);
        if (appeared) {
            kill(child, signal);
        }
        const Ending ending = waitFor(child);
        ASSERT_TRUE(appeared) << "no temporary file was made; exit status " << ending.exitStatus << ", "
                              << readFile(place.err());
        EXPECT_EQ(temporaryFiles(place.work), std::vector<std::string>{});
        if (readFile(place.work / "picture.svg") != kEarlier) {
            // Replaced before the signal came: too late to tell.
            writeFile(place.work / "picture.svg", kEarlier);
            continue;
        }
        caught = true;
        EXPECT_EQ(ending.signal, signal) << "exit status " << ending.exitStatus;
        EXPECT_EQ(readFile(place.err()), "");
        EXPECT_EQ(snapshot(place.work), before);
    }
    EXPECT_TRUE(caught) << "the picture was written each time before the signal arrived";
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalTest, ::testing::Values(SIGTERM, SIGINT, SIGHUP, SIGQUIT),
                         [](const ::testing::TestParamInfo<int>& testCase) {
                             return std::string(sigabbrev_np(testCase.param));
                         });

// ---- Every other signal whose default action ends the program -----------

// A signal sent while the picture is written, and whether the program was
// started with it ignored.
struct EndingSignalCase {
    int signal;
    bool ignored;
};

// "USR1", "RT0" for SIGRTMIN.
std::string signalName(int signal) {
    return signal >= SIGRTMIN ? "RT" + std::to_string(signal - SIGRTMIN) : std::string(sigabbrev_np(signal));
}

void PrintTo(const EndingSignalCase& c, std::ostream* out) {
    *out << signalName(c.signal) << (c.ignored ? " ignored" : "");
}

class EndingSignalTest : public ::testing::TestWithParam<EndingSignalCase> {
protected:
    treelib_test::ScratchDir scratch_{"file_replace_ending_signal_test"};  // holds work and io
};

// As SignalTest, over the rest of the signals that end a program unless
// caught, with a smaller picture (some 11 MB): an unseen temporary file
// or a picture replaced before the signal came is tried again. A signal
// ignored from the start stays ignored: the picture is written.
TEST_P(EndingSignalTest, RemovesTheTemporaryFileOrIsIgnoredAsBefore) {
    const EndingSignalCase& c = GetParam();
    const Place place{scratch_.path() / "work", scratch_.path() / "io", geteuid(), getegid()};
    fs::create_directory(place.work);
    fs::create_directory(place.io);
    writeFile(place.work / "picture.svg", kEarlier);
    writeFile(place.script(), appendLine(50000) + "svg picture.svg\n");
    auto before = snapshot(place.work);

    bool caught = false;
    for (int attempt = 0; attempt < 5 && !caught; ++attempt) {
        const int watch = inotify_init1(IN_CLOEXEC);
        ASSERT_GE(watch, 0) << std::strerror(errno);
        ASSERT_GE(inotify_add_watch(watch, place.work.c_str(), IN_CREATE), 0) << std::strerror(errno);
        const pid_t child = startTreeshell(place, Restriction::kNone, c.ignored ? c.signal : 0);
        const bool appeared = awaitTemporaryFile(watch);
        close(watch);
        if (appeared) {
            kill(child, c.signal);
        }
        const Ending ending = waitFor(child);
        ASSERT_TRUE(appeared) << "no temporary file was made; exit status " << ending.exitStatus << ", "
                              << readFile(place.err());
        EXPECT_EQ(temporaryFiles(place.work), std::vector<std::string>{});
        if (c.ignored) {
            caught = true;
            EXPECT_EQ(ending.exitStatus, 0) << "signal " << ending.signal;
            EXPECT_EQ(readFile(place.err()), "");
            EXPECT_NE(readFile(place.work / "picture.svg").find("</svg>"), std::string::npos);
            continue;
        }
        if (readFile(place.work / "picture.svg") != kEarlier) {
            writeFile(place.work / "picture.svg", kEarlier);
            before = snapshot(place.work);
            continue;
        }
        caught = true;
        EXPECT_EQ(ending.signal, c.signal) << "exit status " << ending.exitStatus;
        EXPECT_EQ(readFile(place.err()), "");
        EXPECT_EQ(snapshot(place.work), before);
    }
    EXPECT_TRUE(caught) << "the picture was written each time before the signal arrived";
}

// SIGSEGV, SIGBUS and SIGFPE are caught as well, but a sanitizer's own
// handler for them stays in place, so they are left out here.
INSTANTIATE_TEST_SUITE_P(Signals, EndingSignalTest,
                         ::testing::Values(EndingSignalCase{SIGPIPE, false}, EndingSignalCase{SIGALRM, false},
                                           EndingSignalCase{SIGUSR1, false}, EndingSignalCase{SIGUSR2, false},
                                           EndingSignalCase{SIGVTALRM, false}, EndingSignalCase{SIGPROF, false},
                                           EndingSignalCase{SIGXCPU, false}, EndingSignalCase{SIGIO, false},
                                           EndingSignalCase{SIGPWR, false}, EndingSignalCase{SIGSYS, false},
                                           EndingSignalCase{SIGTRAP, false}, EndingSignalCase{SIGABRT, false},
                                           EndingSignalCase{SIGSTKFLT, false}, EndingSignalCase{SIGRTMIN, false},
                                           EndingSignalCase{SIGRTMAX, false}, EndingSignalCase{SIGTERM, true},
                                           EndingSignalCase{SIGPIPE, true}, EndingSignalCase{SIGUSR1, true}),
                         [](const ::testing::TestParamInfo<EndingSignalCase>& testCase) {
                             return signalName(testCase.param.signal) + (testCase.param.ignored ? "Ignored" : "");
                         });

// ---- The module in this process ------------------------------------------

// File names in messages: whole, on one line, UTF-8 as it is.
TEST(FileNameInMessages, ShowsControlBytesAsHexAndTheRestAsTyped) {
    EXPECT_EQ(treeshell::showOnOneLine("a\x01"
                                       "b\nc\x7F\x1F"),
              "a\\x01b\\x0Ac\\x7F\\x1F");
    EXPECT_EQ(treeshell::showOnOneLine(std::string("\0", 1)), "\\x00");
    const std::string plain = "dir/M\xC3\xBCller \\ 'x'.svg";
    EXPECT_EQ(treeshell::showOnOneLine(plain), plain);
    const std::string longName(300, 'n');
    EXPECT_EQ(treeshell::showOnOneLine(longName), longName) << "shown whole";
}

// A writer of `content`, in pieces of growing size, so that the stream's
// buffer is filled, passed and left part full.
treeshell::FileContent writerOf(const std::string& content) {
    return [content](std::FILE* out) {
        std::size_t piece = 1;
        for (std::size_t at = 0; at < content.size(); at += piece, piece = piece * 3 + 1) {
            std::fwrite(content.data() + at, 1, std::min(piece, content.size() - at), out);
        }
    };
}

// replaceFile gives the reason alone, and does not call the writer for a
// target it refuses; the picture's message names the file as showOnOneLine
// shows it, on one line.
TEST(ReplaceFile, GivesTheReasonAndThePictureNamesTheFileSafely) {
    const treelib_test::ScratchDir dir("file_replace_module_test");
    const std::string path = (dir.path() / "no\x1B[2Jdir\n" / "a.svg").string();
    int calls = 0;
    const treeshell::FileContent counted = [&calls](std::FILE* /*out*/) { ++calls; };
    EXPECT_EQ(treeshell::replaceFile(path, counted), std::string(std::strerror(ENOENT)));
    EXPECT_EQ(treeshell::replaceFile("", counted), std::string(std::strerror(ENOENT)));
    EXPECT_EQ(treeshell::replaceFile(dir.path().string(), counted), std::string(std::strerror(EISDIR)));
    EXPECT_EQ(calls, 0) << "the writer ran for a refused target";

    const std::string shown = treeshell::showOnOneLine(path);
    const std::string reason = std::strerror(ENOENT);
    struct PictureMessage {
        treeshell::Language language;
        std::string message;
    };
    const std::array<PictureMessage, 2> messages{{
        {treeshell::Language::kEnglish, "cannot write picture '" + shown + "': " + reason},
        {treeshell::Language::kGerman, "das Bild '" + shown + "' kann nicht geschrieben werden: " + reason},
    }};
    for (const PictureMessage& expected : messages) {
        const std::optional<std::string> message = treeshell::writeSvgFile(
            treeshell::posixFiles(), nullptr, path, treeshell::Arrangement::kInOrder, expected.language);
        EXPECT_EQ(message, expected.message);
        ASSERT_TRUE(message);
        EXPECT_EQ(message->find_first_of("\x1B\n"), std::string::npos) << *message;
    }
}

TEST(ReplaceFile, WritesEveryByteOfTheContent) {
    const treelib_test::ScratchDir dir("file_replace_module_test");
    std::string content;
    for (int i = 0; i < 3 * 65536 + 7; ++i) {
        content += static_cast<char>(i * 7);
    }
    const fs::path path = dir.path() / "bytes";
    writeFile(path, kEarlier);
    EXPECT_EQ(treeshell::replaceFile(path.string(), writerOf(content)), std::nullopt);
    EXPECT_TRUE(readFile(path) == content);
    EXPECT_EQ(treeshell::replaceFile(path.string(), writerOf("")), std::nullopt);
    EXPECT_EQ(fs::file_size(path), 0U);
    EXPECT_EQ(temporaryFiles(dir.path()), std::vector<std::string>{});
}

// A write that fails under the file size limit, found wherever it shows.
struct WriteFailureCase {
    const char* label;  // names the case
    std::size_t bytes;  // how much the writer writes
    bool goesOn;        // whether it keeps writing after the stream failed
};

// The size limit of WriteFailureTest, below the stream's 64 KiB buffer.
constexpr rlim_t kSizeLimit = 4096;

const WriteFailureCase kWriteFailureCases[] = {
    {"OnlyByTheLastFlush", kSizeLimit + 1, false},  // the writer's writes all go to the buffer
    {"WhileWriting", 300000, false},                // ferror is set while the writer runs
    {"WriterGoesOn", 300000, true},                 // later writes must not hide the first failure
};

class WriteFailureTest : public ::testing::TestWithParam<WriteFailureCase> {};

// Under a size limit, with SIGXFSZ at its default action (which would end
// the process), the write fails with EFBIG, the earlier file stays and no
// temporary file is left.
TEST_P(WriteFailureTest, IsFoundAndLeavesTheEarlierFile) {
    const WriteFailureCase& c = GetParam();
    const treelib_test::ScratchDir dir("file_replace_module_test");
    const fs::path path = dir.path() / "picture.svg";
    writeFile(path, kEarlier);
    const treelib_test::ChildResult result = treelib_test::runInChild([&] {
        const rlimit limit{kSizeLimit, kSizeLimit};
        if (std::signal(SIGXFSZ, SIG_DFL) == SIG_ERR || setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            return 2;
        }
        const std::string block(c.bytes, 'x');
        const std::optional<std::string> reason = treeshell::replaceFile(path.string(), [&](std::FILE* out) {
            std::fwrite(block.data(), 1, block.size(), out);
            if (c.goesOn) {
                std::fputs("more\n", out);
            }
        });
        std::fputs(reason ? reason->c_str() : "written", stderr);
        return 0;
    });
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.stderrText, std::strerror(EFBIG));
    EXPECT_EQ(readFile(path), kEarlier);
    EXPECT_EQ(temporaryFiles(dir.path()), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(SizeLimit, WriteFailureTest, ::testing::ValuesIn(kWriteFailureCases), treelib_test::labelOf);

// An exception from the writer reaches the caller, with the temporary
// file removed, the earlier file as it was and SIGTERM's disposition back.
TEST(ReplaceFile, AnExceptionFromTheWriterLeavesNothingBehind) {
    const treelib_test::ScratchDir dir("file_replace_module_test");
    const fs::path path = dir.path() / "picture.svg";
    writeFile(path, kEarlier);
    struct sigaction before {};
    sigaction(SIGTERM, nullptr, &before);
    EXPECT_THROW((void)treeshell::replaceFile(path.string(),
                                              [](std::FILE* out) {
                                                  std::fputs("half a picture", out);
                                                  throw std::runtime_error("the writer gave up");
                                              }),
                 std::runtime_error);
    EXPECT_EQ(readFile(path), kEarlier);
    EXPECT_EQ(temporaryFiles(dir.path()), std::vector<std::string>{});
    struct sigaction after {};
    sigaction(SIGTERM, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}

// A writer that ends the program (as a refused allocation does) leaves no
// temporary file.
TEST(ReplaceFile, AnExitWhileWritingLeavesNoTemporaryFile) {
    const treelib_test::ScratchDir dir("file_replace_module_test");
    const fs::path path = dir.path() / "picture.svg";
    writeFile(path, kEarlier);
    const treelib_test::ChildResult result = treelib_test::runInChild([&] {
        (void)treeshell::replaceFile(path.string(), [](std::FILE* out) {
            std::fputs("half a picture", out);
            std::exit(3);  // NOLINT(concurrency-mt-unsafe)
        });
        return 0;
    });
    EXPECT_EQ(result.exitStatus, 3);
    EXPECT_EQ(readFile(path), kEarlier);
    EXPECT_EQ(temporaryFiles(dir.path()), std::vector<std::string>{});
}

// ---- Each system call failing in turn -----------------------------------

// The calls of the seam, to name the one that fails.
enum class Call { kWrite, kFchown, kFchmod, kFsync, kClose, kRename, kOpenDirectory, kCount };

// One call made to fail: the `occurrence`th call of its kind (1 = the
// first) since the failing calls were put in place, with `error`.
struct Failure {
    Call call = Call::kCount;  // kCount: none
    int occurrence = 1;
    int error = 0;
};

// The failures of the run in progress, and the calls made so far.
std::array<Failure, 2> failures{};
std::array<int, static_cast<std::size_t>(Call::kCount)> callsMade{};
int failed = 0;  // failures made

// The error this call of `call` is to fail with, or 0 to make it.
int failureOf(Call call) {
    const int occurrence = ++callsMade[static_cast<std::size_t>(call)];
    for (const Failure& failure : failures) {
        if (failure.call == call && failure.occurrence == occurrence) {
            ++failed;
            return failure.error;
        }
    }
    return 0;
}

const treeshell::testing::FileReplaceCalls kRealCalls = treeshell::testing::systemFileReplaceCalls();

// The system's calls, but for the failures above. A failing close still
// releases the descriptor, as close(2) does.
const treeshell::testing::FileReplaceCalls kFailingCalls{
    .write = [](int fd, const void* bytes, std::size_t size) -> ssize_t {
        const int error = failureOf(Call::kWrite);
        return error != 0 ? (errno = error, -1) : kRealCalls.write(fd, bytes, size);
    },
    .fchown =
        [](int fd, uid_t owner, gid_t group) {
            const int error = failureOf(Call::kFchown);
            return error != 0 ? (errno = error, -1) : kRealCalls.fchown(fd, owner, group);
        },
    .fchmod =
        [](int fd, mode_t mode) {
            const int error = failureOf(Call::kFchmod);
            return error != 0 ? (errno = error, -1) : kRealCalls.fchmod(fd, mode);
        },
    .fsync =
        [](int fd) {
            const int error = failureOf(Call::kFsync);
            return error != 0 ? (errno = error, -1) : kRealCalls.fsync(fd);
        },
    .close =
        [](int fd) {
            const int error = failureOf(Call::kClose);
            if (error == 0) {
                return kRealCalls.close(fd);
            }
            kRealCalls.close(fd);
            errno = error;
            return -1;
        },
    .rename =
        [](const char* from, const char* to) {
            const int error = failureOf(Call::kRename);
            return error != 0 ? (errno = error, -1) : kRealCalls.rename(from, to);
        },
    .openDirectory =
        [](const char* path, int flags) {
            const int error = failureOf(Call::kOpenDirectory);
            return error != 0 ? (errno = error, -1) : kRealCalls.openDirectory(path, flags);
        },
    .makeTemporary = [](char* pattern) { return kRealCalls.makeTemporary(pattern); },
};

// replaceFile's calls fail as `wanted` says while the object lives.
class FailingCalls {
public:
    explicit FailingCalls(const std::array<Failure, 2>& wanted)
        : previous_(treeshell::testing::setFileReplaceCalls(kFailingCalls)) {
        failures = wanted;
        callsMade = {};
        failed = 0;
    }
    ~FailingCalls() { treeshell::testing::setFileReplaceCalls(previous_); }
    FailingCalls(const FailingCalls&) = delete;
    FailingCalls& operator=(const FailingCalls&) = delete;

private:
    treeshell::testing::FileReplaceCalls previous_;  // the calls to put back
};

// What a replacement whose call failed must leave.
enum class Outcome {
    kKept,          // the old file (or no file) as it was, the reason reported
    kSyncReported,  // the new file in place, the reason reported: only its sync to the disk failed
    kReplaced       // the new file in place, nothing reported: the error is harmless
};

// One or two calls failing during a replacement.
struct CallFailureCase {
    const char* label;                // names the case
    std::array<Failure, 2> failures;  // the calls that fail
    Outcome outcome;                  // what must follow
    bool exists = true;               // whether the target exists (mode kFailureTargetMode)
    std::size_t bytes = 100;          // the content's size
    mode_t mode = 0;                  // on replacement, the new file's mode
};

// The existing target's mode: set-user-ID, which the file keeps only while
// its owner stays.
constexpr mode_t kFailureTargetMode = 04750;

// The reason a case must report: the error of the failure made last.
int reportedError(const CallFailureCase& c) {
    return c.failures[1].call != Call::kCount ? c.failures[1].error : c.failures[0].error;
}

const CallFailureCase kCallFailureCases[] = {
    {.label = "WriteWhileWriting",  // a full disk, found while the writer runs
     .failures = {{{.call = Call::kWrite, .error = ENOSPC}}},
     .outcome = Outcome::kKept,
     .bytes = 300000},
    {.label = "WriteAtTheLastFlush",  // a full quota, found by the flush after the writer
     .failures = {{{.call = Call::kWrite, .error = EDQUOT}}},
     .outcome = Outcome::kKept},
    {.label = "WriteEio",
     .failures = {{{.call = Call::kWrite, .occurrence = 2, .error = EIO}}},
     .outcome = Outcome::kKept,
     .bytes = 300000},
    {.label = "FchownEio", .failures = {{{.call = Call::kFchown, .error = EIO}}}, .outcome = Outcome::kKept},
    // Not allowed to give the file its owner, but its group: written, the
    // set-user-ID bit dropped.
    {.label = "FchownOwnerEperm",
     .failures = {{{.call = Call::kFchown, .error = EPERM}}},
     .outcome = Outcome::kReplaced,
     .mode = 0750},
    // An unprivileged user replacing another user's writable file.
    {.label = "FchownOwnerAndGroupEperm",
     .failures = {{{.call = Call::kFchown, .error = EPERM}, {.call = Call::kFchown, .occurrence = 2, .error = EPERM}}},
     .outcome = Outcome::kReplaced,
     .mode = 0750},
    {.label = "FchownGroupEio",
     .failures = {{{.call = Call::kFchown, .error = EPERM}, {.call = Call::kFchown, .occurrence = 2, .error = EIO}}},
     .outcome = Outcome::kKept},
    {.label = "FchmodEperm", .failures = {{{.call = Call::kFchmod, .error = EPERM}}}, .outcome = Outcome::kKept},
    {.label = "FchmodOfANewFileEio",
     .failures = {{{.call = Call::kFchmod, .error = EIO}}},
     .outcome = Outcome::kKept,
     .exists = false},
    {.label = "FsyncEio", .failures = {{{.call = Call::kFsync, .error = EIO}}}, .outcome = Outcome::kKept},
    {.label = "FsyncEnospc", .failures = {{{.call = Call::kFsync, .error = ENOSPC}}}, .outcome = Outcome::kKept},
    {.label = "FsyncEdquot", .failures = {{{.call = Call::kFsync, .error = EDQUOT}}}, .outcome = Outcome::kKept},
    {.label = "CloseEio", .failures = {{{.call = Call::kClose, .error = EIO}}}, .outcome = Outcome::kKept},
    // A network file system may report a full quota only when the file closes.
    {.label = "CloseEdquot", .failures = {{{.call = Call::kClose, .error = EDQUOT}}}, .outcome = Outcome::kKept},
    {.label = "RenameEio", .failures = {{{.call = Call::kRename, .error = EIO}}}, .outcome = Outcome::kKept},
    // A sticky directory, the target another user's.
    {.label = "RenameEperm", .failures = {{{.call = Call::kRename, .error = EPERM}}}, .outcome = Outcome::kKept},
    // A directory the process may write and search but not read.
    {.label = "OpenDirectoryEacces",
     .failures = {{{.call = Call::kOpenDirectory, .error = EACCES}}},
     .outcome = Outcome::kReplaced,
     .mode = kFailureTargetMode},
    {.label = "OpenDirectoryEmfile",
     .failures = {{{.call = Call::kOpenDirectory, .error = EMFILE}}},
     .outcome = Outcome::kSyncReported,
     .mode = kFailureTargetMode},
    // A file system that cannot sync directories.
    {.label = "FsyncOfTheDirectoryEinval",
     .failures = {{{.call = Call::kFsync, .occurrence = 2, .error = EINVAL}}},
     .outcome = Outcome::kReplaced,
     .mode = kFailureTargetMode},
    {.label = "FsyncOfTheDirectoryEio",
     .failures = {{{.call = Call::kFsync, .occurrence = 2, .error = EIO}}},
     .outcome = Outcome::kSyncReported,
     .mode = kFailureTargetMode},
};

class CallFailureTest : public ::testing::TestWithParam<CallFailureCase> {};

// Each call failing leaves no temporary file, and the old file or the new
// one as the case says, with the call's reason unless it is harmless.
TEST_P(CallFailureTest, KeepsTheOldFileOrReplacesItAsTheErrorRequires) {
    const CallFailureCase& c = GetParam();
    const treelib_test::ScratchDir dir("file_replace_module_test");
    const fs::path path = dir.path() / "picture.svg";
    if (c.exists) {
        writeFile(path, kEarlier);
        ASSERT_EQ(chmod(path.c_str(), kFailureTargetMode), 0) << std::strerror(errno);
    }
    const auto before = snapshot(dir.path());
    const std::string content(c.bytes, 'n');

    std::optional<std::string> reason;
    {
        const FailingCalls failing(c.failures);
        reason = treeshell::replaceFile(path.string(), writerOf(content));
    }

    const int wantedFailures = c.failures[1].call != Call::kCount ? 2 : 1;
    ASSERT_EQ(failed, wantedFailures) << "the failing call was not made";
    EXPECT_EQ(temporaryFiles(dir.path()), std::vector<std::string>{});
    if (c.outcome == Outcome::kReplaced) {
        EXPECT_EQ(reason, std::nullopt);
    } else {
        EXPECT_EQ(reason, std::string(std::strerror(reportedError(c))));
    }
    if (c.outcome == Outcome::kKept) {
        EXPECT_EQ(snapshot(dir.path()), before);
        return;
    }
    EXPECT_TRUE(readFile(path) == content) << "the new content is not in place";
    struct stat status {};
    ASSERT_EQ(stat(path.c_str(), &status), 0) << std::strerror(errno);
    EXPECT_EQ(status.st_mode & 07777U, c.mode) << std::oct << (status.st_mode & 07777U);
}

INSTANTIATE_TEST_SUITE_P(SystemCalls, CallFailureTest, ::testing::ValuesIn(kCallFailureCases), treelib_test::labelOf);

// A name that cannot be resolved: a path just under PATH_MAX through a
// link whose text, put after the path's directory, makes a name too long
// for the system. Refused with the reason, the file as it was.
TEST(ReplaceFile, ANameTooLongOnceResolvedIsRefused) {
    const treelib_test::ScratchDir dir("file_replace_module_test");
    writeFile(dir.path() / "picture.svg", kEarlier);
    std::string linkText;
    while (linkText.size() < 200) {
        linkText += "./";
    }
    linkText += "picture.svg";
    fs::create_symlink(linkText, dir.path() / "link.svg");
    std::string path = dir.path().string() + '/';
    while (path.size() + 2 + std::string_view("link.svg").size() < PATH_MAX - 1) {
        path += "./";
    }
    path += "link.svg";
    ASSERT_LT(path.size(), std::size_t{PATH_MAX});
    struct stat status {};
    ASSERT_EQ(stat(path.c_str(), &status), 0) << "the system must reach the file: " << std::strerror(errno);
    const auto before = snapshot(dir.path());

    EXPECT_EQ(treeshell::replaceFile(path, writerOf("new")), std::string(std::strerror(ENAMETOOLONG)));
    EXPECT_EQ(snapshot(dir.path()), before);
    EXPECT_EQ(temporaryFiles(dir.path()), std::vector<std::string>{});
}

// Whether two dispositions are the same.
bool sameAction(const struct sigaction& a, const struct sigaction& b) {
    return a.sa_handler == b.sa_handler && (a.sa_flags & SA_SIGINFO) == (b.sa_flags & SA_SIGINFO);
}

void customHandler(int /*signal*/) {}

// The dispositions and the mask the program had are its again afterwards,
// after a success and after a failure; an ignored signal is not caught.
TEST(ReplaceFile, PutsBackTheSignalDispositionsAndTheMask) {
    const treelib_test::ScratchDir dir("file_replace_module_test");
    const treelib_test::ChildResult result = treelib_test::runInChild([&] {
        std::signal(SIGTERM, customHandler);
        std::signal(SIGINT, SIG_IGN);
        std::signal(SIGHUP, SIG_DFL);
        std::signal(SIGQUIT, SIG_DFL);
        std::signal(SIGXFSZ, SIG_DFL);
        sigset_t mask;
        sigemptyset(&mask);
        sigaddset(&mask, SIGUSR1);
        sigprocmask(SIG_SETMASK, &mask, nullptr);
        std::array<struct sigaction, 5> before{};
        const std::array signals{SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGXFSZ};
        for (std::size_t i = 0; i < signals.size(); ++i) {
            sigaction(signals[i], nullptr, &before[i]);
        }
        for (const std::string& path : {(dir.path() / "ok.svg").string(), (dir.path() / "no/ok.svg").string()}) {
            (void)treeshell::replaceFile(path, writerOf("content"));
            for (std::size_t i = 0; i < signals.size(); ++i) {
                struct sigaction now {};
                sigaction(signals[i], nullptr, &now);
                if (!sameAction(now, before[i])) {
                    std::fprintf(stderr, "signal %d changed after %s\n", signals[i], path.c_str());
                    return 1;
                }
            }
            sigset_t now;
            sigprocmask(SIG_SETMASK, nullptr, &now);
            if (sigismember(&now, SIGUSR1) != 1 || sigismember(&now, SIGTERM) != 0 || sigismember(&now, SIGINT) != 0) {
                std::fprintf(stderr, "mask changed after %s\n", path.c_str());
                return 1;
            }
        }
        return 0;
    });
    EXPECT_EQ(result.exitStatus, 0) << result.stderrText;
}

}  // namespace
