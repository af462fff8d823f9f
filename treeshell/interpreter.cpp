#include "treeshell/interpreter.h"

#include <cstdio>

#include "treelib/counted_memory.h"
#include "treeshell/display.h"
#include "treeshell/svg_picture.h"

namespace treeshell {
namespace {

void printResult(int value) { std::printf("%d\n", value); }  // NOLINT(cppcoreguidelines-pro-type-vararg)

std::string usageOf(const Command& command) {
    std::string usage(command.name);
    if (!command.arguments.empty()) {
        usage += ' ';
        usage += command.arguments;
    }
    return usage;
}

// What is wrong with `count` words after the name of `command`, if anything.
std::optional<std::string> checkArgumentCount(const Command& command, std::size_t count) {
    if (count >= command.minArguments && count <= command.maxArguments) {
        return std::nullopt;
    }
    std::string rule;
    if (command.maxArguments == 0) {
        rule = "takes no arguments";
    } else if (command.maxArguments == kAnyNumber) {
        rule = "needs at least one " + std::string(command.arguments.substr(0, command.arguments.find('.')));
    } else if (command.minArguments == command.maxArguments) {
        rule = "takes exactly one " + std::string(command.arguments);
    } else {
        rule = "takes at most one " + std::string(command.arguments.substr(1, command.arguments.size() - 2));
    }
    return "wrong number of words: '" + std::string(command.name) + "' " + rule + ", got " + std::to_string(count) +
           " (usage: " + usageOf(command) + ")";
}

// How many words after the name of `command` are options rather than
// arguments: for "svg --tidy FILE", the --tidy.
std::size_t optionWords(const Command& command, const LineParser& parser) {
    return command.id == CommandId::Svg && parser.size() > 1 && parser.view(1) == "--tidy" ? 1 : 0;
}

std::string unknownCommand(std::string_view name) {
    std::string message = "unknown command '" + showBytes(name) + "'";
    if (const Command* nearest = nearestCommand(name)) {
        message += "; did you mean '" + std::string(nearest->name) + "'?";
    } else {
        message += " (\"help\" lists the commands)";
    }
    return message;
}

}  // namespace

Interpreter::Interpreter(InterpreterOptions options) : tree_(treelib::mkEmpty()), options_(options) {
    if (options_.svgWriter == nullptr) {
        options_.svgWriter = &writeSvgFile;
    }
}

Interpreter::~Interpreter() { releaseTree(); }

void Interpreter::releaseTree() { tree_ = treelib::destroyTree(tree_); }

LineOutcome Interpreter::interpretLine(std::string_view line) {
    if (std::optional<std::string> error = parser_.parse(line)) {
        return {LineOutcome::Kind::Failed, std::move(*error)};
    }
    if (parser_.size() == 0) {
        return {};
    }
    const Command* command = findCommand(parser_.view(0));
    if (command == nullptr) {
        return {LineOutcome::Kind::Failed, unknownCommand(parser_.view(0))};
    }
    if (std::optional<std::string> error =
            checkArgumentCount(*command, parser_.size() - 1 - optionWords(*command, parser_))) {
        return {LineOutcome::Kind::Failed, std::move(*error)};
    }
    if (command->id == CommandId::Quit) {
        return {LineOutcome::Kind::Quit, {}};
    }
    if (std::optional<std::string> error = run(*command)) {
        return {LineOutcome::Kind::Failed, std::move(*error)};
    }
    if (command->changesTree && options_.drawAfterChanges) {
        treelib::output(tree_);
    }
    return {};
}

void Interpreter::applyToEachName(treelib::NameTreeOp operation) {
    for (std::size_t index = 1; index < parser_.size(); ++index) {
        tree_ = operation(parser_.word(index), tree_);
    }
}

std::optional<std::string> Interpreter::run(const Command& command) {
    switch (command.id) {
        case CommandId::Append:
            applyToEachName(&treelib::append);
            break;
        case CommandId::RemoveTree:
            applyToEachName(&treelib::removeTree);
            break;
        case CommandId::RemovePartTree:
            applyToEachName(&treelib::removePartTree);
            break;
        case CommandId::SortToRight:
            tree_ = treelib::sortToRight(tree_);
            break;
        case CommandId::SortToLeft:
            tree_ = treelib::sortToLeft(tree_);
            break;
        case CommandId::SortToBalance:
            tree_ = treelib::sortToBalance(tree_);
            break;
        case CommandId::DestroyTree:
            tree_ = treelib::destroyTree(tree_);
            break;
        case CommandId::IsIn:
            printResult(treelib::isIn(parser_.word(1), tree_));
            break;
        case CommandId::Ord:
            printResult(treelib::ord(parser_.word(1), tree_));
            break;
        case CommandId::Card:
            printResult(treelib::card(nullptr, tree_));
            break;
        case CommandId::IsEmpty:
            printResult(treelib::isEmpty(nullptr, tree_));
            break;
        case CommandId::Memcount:
            printResult(treelib::memcount());
            break;
        case CommandId::Output:
            treelib::output(tree_);
            break;
        case CommandId::Svg: {
            const bool tidy = optionWords(command, parser_) == 1;
            return options_.svgWriter(tree_, std::string(parser_.view(tidy ? 2 : 1)),
                                      tidy ? PictureLayout::kTidy : PictureLayout::kInOrder);
        }
        case CommandId::Help:
            if (parser_.size() == 1) {
                writeCommandList(stdout);
            } else if (const Command* topic = findCommand(parser_.view(1))) {
                writeCommandHelp(*topic, stdout);
            } else {
                return "help: " + unknownCommand(parser_.view(1));
            }
            break;
        case CommandId::Quit:
            break;
    }
    return std::nullopt;
}

}  // namespace treeshell
