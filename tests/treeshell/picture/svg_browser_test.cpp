// A picture as a browser sees it: headless Chromium loads it, and the
// document it built must be free of parser errors and still show the tree,
// every name included.
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "counted_memory_test.h"
#include "file_text.h"
#include "process_capture.h"
#include "scratch_dir.h"
#include "svg_reader.h"
#include "treeshell/cli/posix_files.h"
#include "treeshell/core/svg_picture.h"

namespace {

// A directory of the test's own, for the picture and the browser's
// profile, removed afterwards.
class BrowserTest : public treelib_test::CountedMemoryTest {
protected:
    treelib_test::ScratchDir scratch_{"svg_browser_test"};  // the test's directory
    std::string dir_ = scratch_.path().string();            // its path
};

TEST_F(BrowserTest, ChromiumParsesThePictureAndShowsEveryName) {
    const std::string chromium = CHROMIUM_PATH;
    if (access(chromium.c_str(), X_OK) != 0) {
        GTEST_SKIP() << "chromium is not installed (Debian package chromium)";
    }
    const std::string& dir = dir_;

    std::string everyByte;
    for (int byte = 1; byte <= 0xFF; ++byte) {
        everyByte += static_cast<char>(byte);
    }
    treelib::Tree tree = build({"Hallo",  "Berok", "Lotrix",    "bemla",  "Lavunda",     "pirla",  "RAVO",
                                "jorvel", "alrum", "akvo",      "kesta",  "brodik",      "amtur",  "bulvan",
                                "sieben", "<&\">", "M\xFCller", "a\\x41", "two  blanks", "Gro\xDF"});
    tree = treelib::append(everyByte.c_str(), tree);
    const std::string path = dir + "/tree.svg";
    const std::optional<std::string> error = treeshell::writeSvgFile(treeshell::posixFiles(), tree, path);
    ASSERT_FALSE(error) << *error;

    // A profile, home and caches of its own, so that the run neither reads
    // nor leaves anything outside the test's directory.
    std::vector<std::string> environment;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string_view entry(*variable);
        if (!entry.starts_with("HOME=") && !entry.starts_with("XDG_CONFIG_HOME=") &&
            !entry.starts_with("XDG_CACHE_HOME=")) {
            environment.emplace_back(entry);
        }
    }
    environment.push_back("HOME=" + dir);
    environment.push_back("XDG_CONFIG_HOME=" + dir + "/config");
    environment.push_back("XDG_CACHE_HOME=" + dir + "/cache");
    treelib_test::ProgramRun run;
    run.path = chromium;
    run.arguments = {"--headless",
                     "--disable-gpu",
                     "--disable-quic",
                     "--no-first-run",
                     "--disable-background-networking",
                     "--disable-component-update",
                     "--disable-sync",
                     "--user-data-dir=" + dir + "/profile",
                     "--dump-dom",
                     "file://" + path};
    // Chromium's sandbox refuses to start as root.
    if (geteuid() == 0) {
        run.arguments.insert(run.arguments.begin(), "--no-sandbox");
    }
    run.environment = environment;
    run.stdoutFile = dir + "/dom.xml";
    std::ofstream(run.stdoutFile).close();
    const treelib_test::ChildResult result = treelib_test::runProgram(run);
    const std::string dom = treelib_test::readFile(run.stdoutFile);

    EXPECT_EQ(result.exitStatus, 0) << result.stderrText;
    EXPECT_EQ(dom.find("parsererror"), std::string::npos) << dom.substr(0, 2000);
    svg_test::Picture picture;
    const std::optional<std::string> parseError = svg_test::readPicture(dom, picture);
    ASSERT_FALSE(parseError) << "the browser's document: " << *parseError << "\n" << dom.substr(0, 2000);
    EXPECT_TRUE(svg_test::showsTree(picture, tree));

    tree = treelib::destroyTree(tree);
}

}  // namespace
