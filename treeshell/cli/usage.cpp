/*
 * Prints the command-line help to a stream that the caller picks. The full help is built from
 * three pieces written in order: the usage forms, a fixed text on running and options, and the
 * command list kept in the core.
 */
#include "treeshell/cli/usage.h"

#include "treeshell/core/commands.h"

namespace treeshell {

// Separate from writeHelp, which calls it first, so the usage forms are worded in one place for
// both.
void writeUsage(std::FILE* out) {
    std::fputs(
        "usage: treeshell [-q|--quiet] [-e|--echo] [--explain] [--explain-lines]\n"
        "                 [--lang de|en] [FILE]\n"
        "       treeshell --help | --version\n",
        out);
}

void writeHelp(std::FILE* out) {
    writeUsage(out);
    // fputs takes the text as it stands and adds no newline, so each line carries its own; the one
    // at the start sets a blank line after the usage, the one at the end a blank line before the
    // commands.
    std::fputs(
        "\n"
        "Runs the operations of the tree library on one tree of names, one command a\n"
        "line, read from FILE, or from standard input when FILE is absent or \"-\".\n"
        "In a script the first error ends the run, with exit status 1. On a terminal\n"
        "there is a prompt, lines can be edited and recalled, an error is reported\n"
        "and the session goes on; Ctrl-D or \"quit\" ends it.\n"
        "\n"
        "Options:\n"
        "  -q, --quiet   do not draw the tree after each command that can change it\n"
        "  -e, --echo    write each command line, as \"> \" and the line, before its\n"
        "                output, and a note for each name a command did nothing for\n"
        "                (as on a terminal); blank lines and comments are not written\n"
        "  --explain     tell each command's steps before its result, a line \"  = \"\n"
        "                and a caption each (as the command \"explain on\")\n"
        "  --explain-lines  the same, each caption after its step's line of the\n"
        "                command's algorithm, \"  = [6] ...\" (as \"explain lines\")\n"
        "  --lang de|en  the language of the steps, of help and of the messages;\n"
        "                without it, German when LC_ALL, LC_MESSAGES or LANG (the\n"
        "                first one set) starts with \"de\"\n"
        "  --help        print this help and exit\n"
        "  --version     print the version and exit\n"
        "\n",
        out);
    // Must come last, since the text above ends with the blank line that leads into this list.
    writeCommandList(out);
}

}  // namespace treeshell
