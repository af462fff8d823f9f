// The algorithms beside the player's steps (algorithm_view.js): each
// command's pseudo-code in the page's language, whose lines the steps of
// treeshell_steps name by number (treeshell/core/algorithms.h).
#include <emscripten/emscripten.h>

#include <string>
#include <string_view>

#include "treeshell/core/algorithms.h"
#include "web/bindings/exports.h"
#include "web/bindings/page_session.h"
#include "web/bindings/page_text.h"

extern "C" {

// The JSON: ["node \u2190 the root", ...], the lines of the algorithm of the
// command called exactly `command`, indented by two blanks a level; []
// for a command without one or a null `command`.
EMSCRIPTEN_KEEPALIVE const char* treeshell_algorithm(const char* command, int language) {
    std::string json = "[";
    if (command != nullptr) {
        for (const treeshell::Algorithm& algorithm : treeshell::algorithms()) {
            if (algorithm.command != std::string_view(command)) {
                continue;
            }
            for (const std::string_view line : treeshell::algorithmLines(algorithm.shape, page::languageOf(language))) {
                json += (json.size() == 1 ? "" : ",") + page::jsonString(line);
            }
        }
    }
    return page::give(json + "]");
}

}  // extern "C"
