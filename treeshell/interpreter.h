// Interpreting command lines: words to library calls and their output.
//
// Everything the commands print (results, drawings, help) goes to standard
// output through stdio, as the library's own output does, so the two
// interleave in order. Errors are returned, never printed.
#ifndef TREESHELL_INTERPRETER_H
#define TREESHELL_INTERPRETER_H

#include <optional>
#include <string>
#include <string_view>

#include "treelib/tree.h"
#include "treeshell/commands.h"
#include "treeshell/line_parser.h"
#include "treeshell/svg_picture.h"

namespace treeshell {

// Writes a picture of `tree` to `path`, arranged as `layout` says; returns
// nothing on success, otherwise what went wrong. writeSvgFile has this
// shape.
using SvgWriter = std::optional<std::string> (*)(treelib::Tree tree, const std::string& path, PictureLayout layout);

struct InterpreterOptions {
    bool drawAfterChanges = true;   // draw the tree after each command that can change it
    SvgWriter svgWriter = nullptr;  // what "svg" calls; null: writeSvgFile
};

// How one line went.
struct LineOutcome {
    enum class Kind {
        Done,    // the line was empty, a comment or a command that ran
        Quit,    // "quit": read no further
        Failed,  // nothing was run; `message` says why
    };
    Kind kind = Kind::Done;
    std::string message;  // when Failed: what is wrong, a short phrase without newline
};

// One tree and the commands on it. Starts with the empty tree.
class Interpreter {
public:
    explicit Interpreter(InterpreterOptions options = {});
    ~Interpreter();  // releases the tree
    Interpreter(const Interpreter&) = delete;
    Interpreter& operator=(const Interpreter&) = delete;
    Interpreter(Interpreter&&) = delete;
    Interpreter& operator=(Interpreter&&) = delete;

    // Splits `line` (without its line end) into words and runs the command
    // they make. A line with an error runs nothing and prints nothing.
    LineOutcome interpretLine(std::string_view line);

    // The tree as the commands left it.
    [[nodiscard]] treelib::Tree tree() const { return tree_; }

    // Releases every name of the tree; the tree is empty again.
    void releaseTree();

private:
    // Runs `command` on the words of the line parsed last.
    std::optional<std::string> run(const Command& command);

    // Applies `operation` with each word after the command name in turn.
    void applyToEachName(treelib::NameTreeOp operation);

    LineParser parser_;
    treelib::Tree tree_;
    InterpreterOptions options_;
};

}  // namespace treeshell

#endif  // TREESHELL_INTERPRETER_H
