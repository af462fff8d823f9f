// Runs the fuzz target once on every file named on the command line, or
// found in a directory named there, for builds without libFuzzer.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

// Paths are first gathered into one list, and only then is each file read in full and handed to
// the target in a single call, one after another in the same process.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

void replay(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::uint8_t> input(bytes.begin(), bytes.end());
    (void)LLVMFuzzerTestOneInput(input.data(), input.size());
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::filesystem::path> files;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path path(argv[i]);  // NOLINT(*-pointer-arithmetic)
        if (std::filesystem::is_directory(path)) {
            // Takes the regular files directly inside the directory, without descending into
            // subdirectories; the order in which they come is unspecified.
            for (const auto& entry : std::filesystem::directory_iterator(path)) {
                if (entry.is_regular_file()) {
                    files.push_back(entry.path());
                }
            }
        } else {
            files.push_back(path);
        }
    }
    // Naming only empty directories also ends here, so a run that replayed nothing returns 2
    // instead of success.
    if (files.empty()) {
        std::fputs("replay: no input files\n", stderr);
        return 2;
    }
    for (const std::filesystem::path& file : files) {
        replay(file);
    }
    // Reached only when every call has returned: a target that aborts ends the process before this
    // count.
    std::printf("replayed %zu inputs\n", files.size());  // NOLINT(cppcoreguidelines-pro-type-vararg)
    return 0;
}
