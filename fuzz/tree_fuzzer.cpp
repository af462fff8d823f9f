// Fuzz target: the input is a program of library operations, run on a tree
// beside its model and checked after every step. Any disagreement aborts.
//
// Input format, repeated until the input ends:
//   one byte   the operation (its value modulo the number of operations);
//              when the value divided by that number is a multiple of 16,
//              the operation gets a null name
//   one byte   the name's length (modulo 16), followed by that many bytes
//              of the name (it ends early at a zero byte)
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tree_model.h"

namespace {

constexpr int kMaxSteps = 4000;
constexpr unsigned kMaxNameLength = 16;

class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    [[nodiscard]] bool atEnd() const { return position_ >= size_; }

    std::uint8_t byte() { return atEnd() ? 0 : data_[position_++]; }  // NOLINT(*-pointer-arithmetic)

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t position_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using treelib_test::kStepKinds;
    using treelib_test::Step;
    Reader input(data, size);
    treelib_test::ModelledTree tree;
    for (int index = 0; index < kMaxSteps && !input.atEnd(); ++index) {
        const unsigned code = input.byte();
        const auto step = static_cast<Step>(code % kStepKinds);
        const bool nullName = (code / kStepKinds) % 16 == 0;
        std::string name;
        for (unsigned length = input.byte() % kMaxNameLength; length > 0; --length) {
            name += static_cast<char>(input.byte());
        }
        name.resize(name.find('\0') == std::string::npos ? name.size() : name.find('\0'));
        const ::testing::AssertionResult result = tree.apply(step, nullName ? nullptr : name.c_str());
        if (!result) {
            std::fprintf(stderr, "step %d, %s: %s\n", index, treelib_test::stepName(step),  // NOLINT(*-vararg)
                         result.message());
            std::abort();
        }
    }
    return 0;
}
