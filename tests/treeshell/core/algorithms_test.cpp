// Each step's line of its command's algorithm, over random commands on
// random trees: the line is one of the algorithm's, in both languages, and
// the lines of one name's steps (or one whole-tree command's) follow the
// algorithm's control flow as written in the catalogs: where it may start,
// which line may come after which, where it may end.
#include "treeshell/core/algorithms.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "memory_stream.h"
#include "treelib/tree.h"
#include "treeshell/core/command_steps.h"
#include "treeshell/core/interpreter.h"

namespace treeshell {
namespace {

// The control flow of one algorithm, read off its pseudo-code: the lines
// a group of steps may begin at, the line b that may follow line a, and
// the lines it may end at. Lines that tell no step are passed over.
struct Flow {
    std::string_view command;
    std::set<std::size_t> starts;
    std::map<std::size_t, std::set<std::size_t>> follows;
    std::set<std::size_t> ends;
};

// The searches of isIn, ord, removeTree and removePartTree: line 2 finds
// the name, 3 and 4 go left and right, the line after the loop (`absent`)
// tells a search that ended without it.
std::map<std::size_t, std::set<std::size_t>> searchWith(std::size_t absent,
                                                        std::map<std::size_t, std::set<std::size_t>> after) {
    after[3] = {2, 3, 4, absent};
    after[4] = {2, 3, 4, absent};
    return after;
}

const std::vector<Flow>& flows() {
    static const std::vector<Flow> table{
        // 1 empty: root; 4 equal, 5 there already; 6 left, 7 new left
        // child; 9 right, 10 new right child.
        Flow{.command = "append",
             .starts = {1, 4, 6, 9},
             .follows = {{4, {5}}, {6, {4, 6, 9, 7}}, {9, {4, 6, 9, 10}}},
             .ends = {1, 5, 7, 10}},
        // 5 not there, 6 print 0; 7 print 1.
        Flow{.command = "isIn", .starts = {2, 3, 4, 5}, .follows = searchWith(5, {{2, {7}}, {5, {6}}}), .ends = {6, 7}},
        // 6 not there, 7 print 0; 8 print the level.
        Flow{.command = "ord", .starts = {2, 3, 4, 6}, .follows = searchWith(6, {{2, {8}}, {6, {7}}}), .ends = {7, 8}},
        // 5 not there; 6 a leaf, 7 one child, 8 two: 9 left once, 10
        // right as far as it goes, 11 the name moves up, 12 its node goes.
        Flow{.command = "removeTree",
             .starts = {2, 3, 4, 5},
             .follows = searchWith(5, {{2, {6, 7, 8}}, {8, {9}}, {9, {10}}, {10, {10, 11}}, {11, {12}}}),
             .ends = {5, 6, 7, 12}},
        // 5 not there; 6 the subtree goes.
        Flow{.command = "removePartTree", .starts = {2, 3, 4, 5}, .follows = searchWith(5, {{2, {6}}}), .ends = {5, 6}},
        // 1 the names in order, 4 the loop that links them (or its summary).
        Flow{.command = "sortToRight", .starts = {1, 4}, .follows = {{1, {4}}}, .ends = {4}},
        Flow{.command = "sortToLeft", .starts = {1, 4}, .follows = {{1, {4}}}, .ends = {4}},
        // 1 the names in order, 3 the whole range built (or its summary),
        // then the ranges below it: 6 one name, a leaf, 7 its upper middle.
        Flow{.command = "sortToBalance",
             .starts = {1, 3},
             .follows = {{1, {3}}, {3, {6, 7}}, {6, {6, 7}}, {7, {6, 7}}},
             .ends = {3, 6}},
        // 1 the empty tree; 2 every node released.
        Flow{.command = "destroyTree", .starts = {1, 2}, .follows = {}, .ends = {1, 2}},
        // 2 the empty tree; else the visits, each at its order's line
        // (in-order 4, pre-order 3, post-order and level order 5), the
        // visits counted past those told at the same line.
        Flow{
            .command = "walk", .starts = {2, 3, 4, 5}, .follows = {{3, {3}}, {4, {4}}, {5, {5}}}, .ends = {2, 3, 4, 5}},
    };
    return table;
}

const Flow* flowOf(std::string_view command) {
    for (const Flow& flow : flows()) {
        if (flow.command == command) {
            return &flow;
        }
    }
    return nullptr;
}

// Names that sort in every way the commands care for, some in two
// spellings (the same name to the tree).
constexpr const char* kNames[] = {
    "Mila",   "Theo", "Emil",  "Anna", "Jana",  "Ida",          "Zoe",   "Karl", "Lina",  "Bert", "Olga",  "Paul",
    "Rita",   "Sven", "Uwe",   "Vera", "Xaver", "Yves",         "Cleo",  "Dora", "Finn",  "Gina", "Hugo",  "Nora",
    "Quirin", "mila", "THEO",  "emil", "ANNA",  "\u00D6zdemir", "Wanda", "Ben",  "Carla", "Eva",  "Fritz", "Greta",
    "Hanna",  "Igor", "Jonas", "Kai",  "Lea",   "Max",          "Nils",  "Ole",  "Pia",
};

std::string randomName(std::mt19937& random) {
    return kNames[std::uniform_int_distribution<std::size_t>(0, std::size(kNames) - 1)(random)];
}

// A name of `tree` chosen at random, or an absent one when it is empty.
std::string nameOfTree(std::mt19937& random, treelib::Tree tree) {
    std::vector<std::string> names;
    treelib::forEachInOrder(tree, [&names](const char* name, int /*level*/) { names.emplace_back(name); });
    if (names.empty()) {
        return "Absent";
    }
    return names[std::uniform_int_distribution<std::size_t>(0, names.size() - 1)(random)];
}

// One random command line on the interpreter's tree: mostly appends and
// removals (of names there, for the cases of removeTree, and of names that
// may be absent), queries, rebuilds, sometimes destroyTree and undo.
std::string randomLine(std::mt19937& random, treelib::Tree tree) {
    const int pick = std::uniform_int_distribution<int>(0, 99)(random);
    const auto names = [&random](std::size_t most) {
        std::string words;
        const std::size_t count = std::uniform_int_distribution<std::size_t>(1, most)(random);
        for (std::size_t at = 0; at < count; ++at) {
            words += " " + randomName(random);
        }
        return words;
    };
    if (pick < 30) {
        return "append" + names(4);
    }
    if (pick < 45) {
        return "removeTree " + nameOfTree(random, tree);
    }
    if (pick < 50) {
        return "removeTree" + names(2);
    }
    if (pick < 55) {
        return "removePartTree " + nameOfTree(random, tree);
    }
    if (pick < 58) {
        return "removePartTree" + names(1);
    }
    if (pick < 66) {
        return "isIn" + (pick % 2 == 0 ? " " + nameOfTree(random, tree) : names(1));
    }
    if (pick < 74) {
        return "ord" + (pick % 2 == 0 ? " " + nameOfTree(random, tree) : names(1));
    }
    if (pick < 79) {
        return "sortToBalance";
    }
    if (pick < 83) {
        return "sortToRight";
    }
    if (pick < 87) {
        return "sortToLeft";
    }
    if (pick < 90) {
        return "destroyTree";
    }
    if (pick < 93) {
        return "undo";
    }
    if (pick < 95) {
        // A tree of many names at once, for the rebuilds' summaries.
        return "append" + names(40);
    }
    if (pick < 97) {
        constexpr const char* kOrders[] = {"inorder", "preorder", "postorder", "levelorder"};
        return std::string("walk ") + kOrders[std::uniform_int_distribution<std::size_t>(0, 3)(random)];
    }
    // A chain longer than a search tells one by one (kMostComparedTold),
    // after the names there: its searches count their middle.
    std::string chain = "append";
    const std::size_t from = std::uniform_int_distribution<std::size_t>(0, 999)(random);
    for (std::size_t at = 0; at < kMostComparedTold + 20; ++at) {
        chain += " Zz" + std::to_string(from * 1000 + at);
    }
    return chain;
}

// The line of a search's loop head, where the step that counts the
// middle of a long search is.
std::size_t loopHead(std::string_view command) { return command == "append" ? 3 : 2; }

// The flow's faults in the lines of one group's steps, empty when none.
std::string faultsOf(const Flow& flow, const std::vector<std::size_t>& lines) {
    if (lines.empty()) {
        return "";
    }
    if (!flow.starts.contains(lines.front())) {
        return "starts at line " + std::to_string(lines.front());
    }
    for (std::size_t at = 1; at < lines.size(); ++at) {
        const auto allowed = flow.follows.find(lines[at - 1]);
        if (allowed == flow.follows.end() || !allowed->second.contains(lines[at])) {
            return "line " + std::to_string(lines[at]) + " after line " + std::to_string(lines[at - 1]);
        }
    }
    if (!flow.ends.contains(lines.back())) {
        return "ends at line " + std::to_string(lines.back());
    }
    return "";
}

// Over 1,000 random commands, each step's line is one of its command's
// algorithm (in English and German alike), the steps' lines follow the
// algorithm, and every row of the table of lines is reached.
TEST(Algorithms, EveryStepIsAtALineTheAlgorithmReachesThere) {
    std::mt19937 random(20260104U);  // NOLINT(cert-msc32-c,cert-msc51-cpp): the same cases every run
    treelib_test::MemoryStream out;
    Interpreter interpreter(InterpreterOptions{.drawAfterChanges = false, .out = out.file(), .keepSteps = true});
    std::set<std::pair<StepShape, StepKind>> reached;
    constexpr int kCommands = 3000;
    // Then each walk of the empty tree and of a tree of more names than a
    // walk tells one by one.
    std::vector<std::string> last = {"destroyTree"};
    std::string many = "append";
    for (std::size_t at = 0; at < kMostWalkNamesTold + 10; ++at) {
        many += " W" + std::to_string((at * 7919) % (kMostWalkNamesTold + 10));
    }
    for (const std::string& before : {std::string("destroyTree"), many}) {
        last.push_back(before);
        for (const char* order : {"inorder", "preorder", "postorder", "levelorder"}) {
            last.push_back(std::string("walk ") + order);
        }
    }
    for (std::size_t round = 0; round < kCommands + last.size(); ++round) {
        const std::string line = round < kCommands ? randomLine(random, interpreter.tree()) : last[round - kCommands];
        SCOPED_TRACE(line);
        const LineOutcome outcome = interpreter.interpretLine(line);
        ASSERT_NE(outcome.kind, LineOutcome::Kind::Quit);
        const std::string command = line.substr(0, line.find(' '));
        const Flow* const flow = flowOf(command);
        for (const StepGroup& group : interpreter.lastSteps()) {
            if (flow == nullptr) {
                // undo: no algorithm, no line.
                EXPECT_EQ(group.shape, StepShape::kNone);
                for (const CommandStep& step : group.steps) {
                    EXPECT_EQ(stepLine(group.shape, step.kind), 0U);
                }
                continue;
            }
            const Algorithm* const algorithm = algorithmOf(group.shape);
            ASSERT_NE(algorithm, nullptr);
            // A walk's algorithm is its order's: "walk inorder".
            EXPECT_EQ(algorithm->command.substr(0, algorithm->command.find(' ')), command);
            const std::size_t count = algorithmLines(group.shape, Language::kEnglish).size();
            EXPECT_EQ(algorithmLines(group.shape, Language::kGerman).size(), count);
            std::vector<std::size_t> lines;
            for (const CommandStep& step : group.steps) {
                const std::size_t number = stepLine(group.shape, step.kind);
                EXPECT_GE(number, 1U);
                EXPECT_LE(number, count);
                reached.emplace(group.shape, step.kind);
                // Counting many turns of the loop, it stands between the
                // turns told before and after it: passed over by the flow.
                if (step.kind == StepKind::kCompareMore) {
                    EXPECT_EQ(number, loopHead(command));
                    continue;
                }
                lines.push_back(number);
            }
            EXPECT_EQ(faultsOf(*flow, lines), "");
        }
    }
    for (const StepLine& row : stepLines()) {
        EXPECT_TRUE(reached.contains({row.shape, row.kind}))
            << "shape " << static_cast<int>(row.shape) << ", kind " << static_cast<int>(row.kind) << " not reached";
    }
}

// Every algorithm: a command with steps, 4 to 12 lines, as many in German
// as in English, none empty, indented by whole levels of two blanks.
TEST(Algorithms, EachIsAFewLinesInBothLanguages) {
    std::set<std::string_view> commands;
    for (const Algorithm& algorithm : algorithms()) {
        SCOPED_TRACE(algorithm.command);
        // A walk's algorithm is its order's ("walk inorder"), told by the
        // walk command's row.
        const std::string_view command = algorithm.command.substr(0, algorithm.command.find(' '));
        commands.insert(command);
        const Command* const row = findCommand(command);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->steps, command == "walk" ? StepShape::kWalk : algorithm.shape);
        EXPECT_NE(flowOf(command), nullptr);
        for (const Language language : {Language::kEnglish, Language::kGerman}) {
            const std::vector<std::string_view> lines = algorithmLines(algorithm.shape, language);
            EXPECT_GE(lines.size(), 4U);
            EXPECT_LE(lines.size(), 12U);
            EXPECT_EQ(lines.size(), algorithmLines(algorithm.shape, Language::kEnglish).size());
            for (const std::string_view line : lines) {
                const std::size_t indent = line.find_first_not_of(' ');
                ASSERT_NE(indent, std::string_view::npos) << "an empty line";
                EXPECT_EQ(indent % 2, 0U) << line;
            }
        }
    }
    EXPECT_EQ(commands.size(), flows().size());
    EXPECT_TRUE(algorithmLines(StepShape::kNone, Language::kEnglish).empty());
    EXPECT_EQ(algorithmOf(StepShape::kNone), nullptr);
}

// The terminal's numbers: "explain lines" puts each step's line before its
// caption, "explain on" takes them away again, a step without a line
// (undo) keeps its plain caption.
TEST(Algorithms, ExplainLinesNumbersTheCaptions) {
    struct Case {
        const char* line;
        const char* printed;
    };
    const Case cases[] = {
        {"explain lines", ""},
        {"append Mila", "  = [1] Mila becomes the root of the empty tree\n"},
        {"append Theo", "  = [9] Theo > Mila: right\n  = [10] Theo becomes the right child of Mila\n"},
        {"isIn theo",
         "  = [4] theo > Mila: right\n  = [2] theo = Theo: found\n  = [7] isIn theo: 1, found as Theo\n1\n"},
        {"undo", "  = undo takes back: append Theo\n"},
        {"explain on", ""},
        {"isIn Zoe",
         "  = Zoe > Mila: right\n  = Zoe is not in the tree: Mila has no right child\n"
         "  = isIn Zoe: 0, not in the tree\n0\n"},
    };
    treelib_test::MemoryStream out;
    Interpreter interpreter(InterpreterOptions{.drawAfterChanges = false, .out = out.file()});
    std::size_t before = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ASSERT_EQ(interpreter.interpretLine(c.line).kind, LineOutcome::Kind::Done);
        const std::string text = out.text();
        EXPECT_EQ(text.substr(before), c.printed);
        before = text.size();
    }
    EXPECT_FALSE(interpreter.explainingLines());
}

}  // namespace
}  // namespace treeshell
