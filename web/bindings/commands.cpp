// The commands as the page offers them (command_line.js): the operation
// buttons, read from the command table's rows (commands.h's button), so
// that a command given a button there is a button of the page; a row with
// buttonWords is a button for each word, named and run as the command and
// that word ("walk inorder").
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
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
    auto addButton = [&json](std::string_view name, bool takesName, bool changesTree) {
        json += (json.size() == 1 ? "{\"name\":" : ",{\"name\":") + page::jsonString(name) +
                ",\"takesName\":" + (takesName ? "true" : "false") +
                ",\"changesTree\":" + (changesTree ? "true" : "false") + "}";
    };
    for (const treeshell::Command* command : buttons) {
        const bool takesName =
            command->arguments == treeshell::Arguments::kName || command->arguments == treeshell::Arguments::kNames;
        if (command->buttonWords.empty()) {
            addButton(command->name, takesName, command->changesTree);
            continue;
        }
        for (std::string_view words = command->buttonWords; !words.empty();) {
            const std::size_t end = std::min(words.find(' '), words.size());
            addButton(std::string(command->name) + " " + std::string(words.substr(0, end)), false,
                      command->changesTree);
            words.remove_prefix(std::min(end + 1, words.size()));
        }
    }
    json += "]";
    return page::give(std::move(json));
}

}  // extern "C"
