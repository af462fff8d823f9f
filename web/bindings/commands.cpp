// The commands as the page offers them (command_line.js): the operation
// buttons, read from the command table's rows (commands.h's button), so
// that a command given a button there is a button of the page.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "treeshell/core/commands.h"
#include "web/bindings/exports.h"
#include "web/bindings/page_session.h"
#include "web/bindings/page_text.h"

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* treeshell_buttons() {
    std::vector<const treeshell::Command*> buttons;
    for (const treeshell::Command& command : treeshell::commands()) {
        if (command.button != 0) {
            buttons.push_back(&command);
        }
    }
    std::sort(buttons.begin(), buttons.end(), [](const treeshell::Command* left, const treeshell::Command* right) {
        return left->button < right->button;
    });
    std::string json = "[";
    for (const treeshell::Command* command : buttons) {
        const bool takesName =
            command->arguments == treeshell::Arguments::kName || command->arguments == treeshell::Arguments::kNames;
        json += (json.size() == 1 ? "{\"name\":" : ",{\"name\":") + page::jsonString(command->name) +
                ",\"takesName\":" + (takesName ? "true" : "false") +
                ",\"changesTree\":" + (command->changesTree ? "true" : "false") + "}";
    }
    json += "]";
    return page::give(std::move(json));
}

}  // extern "C"
