// The program's usage and help text.
#ifndef TREESHELL_USAGE_H
#define TREESHELL_USAGE_H

#include <cstdio>

namespace treeshell {

// Writes the two usage lines to `out`.
void writeUsage(std::FILE* out);

// Writes the usage, the options and every command to `out` (--help).
void writeHelp(std::FILE* out);

}  // namespace treeshell

#endif  // TREESHELL_USAGE_H
