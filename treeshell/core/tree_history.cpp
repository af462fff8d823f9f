#include "treeshell/core/tree_history.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

#include "treelib/counted_memory.h"
#include "treeshell/picture/preorder_places.h"

namespace treeshell {
namespace {

using treelib::Tree;

// A step's block holds its records one after another. A record is, in
// order: the names of the part before the change in pre-order, each ended
// by '\0' (when it has names); the name at the root of the part now and
// its '\0' (when there is one); the length of the names; the length of that
// name; and one byte of the flags below. Each length is written in groups
// of 7 bits, the highest first, every group but the first with its top
// bit set, so that the record reads from its end, as undo takes them.
constexpr unsigned kWholeTree = 1U;  // the part is the whole tree
constexpr unsigned kRemove = 2U;     // a name is at the root of the part now
constexpr unsigned kNames = 4U;      // the part had names before

constexpr unsigned kGroupBits = 7U;
constexpr unsigned kGroupMask = 0x7FU;
constexpr unsigned kMoreBit = 0x80U;

// Writes `length` at the end of `out` as a record's lengths are written.
void putLength(std::vector<char>& out, std::size_t length) {
    unsigned shift = 0;
    while ((length >> shift >> kGroupBits) != 0) {
        shift += kGroupBits;
    }
    out.push_back(static_cast<char>((length >> shift) & kGroupMask));
    while (shift != 0) {
        shift -= kGroupBits;
        out.push_back(static_cast<char>(kMoreBit | ((length >> shift) & kGroupMask)));
    }
}

// Reads the length that ends at `end`, moving `end` to its first byte.
std::size_t takeLength(const char*& end) {
    std::size_t length = 0;
    for (unsigned shift = 0;; shift += kGroupBits) {
        --end;
        const auto group = static_cast<unsigned char>(*end);
        length |= static_cast<std::size_t>(group & kGroupMask) << shift;
        if ((group & kMoreBit) == 0) {
            return length;
        }
    }
}

// One record as read from a block.
struct Record {
    bool wholeTree = false;
    const char* remove = nullptr;  // the name to remove, ended by '\0', if any
    std::string_view names;        // the names to put back, each ended by '\0'
};

// Reads the record that ends at `end`, moving `end` to its first byte.
Record takeRecord(const char*& end) {
    --end;
    const auto flags = static_cast<unsigned char>(*end);
    const std::size_t removeLength = (flags & kRemove) != 0 ? takeLength(end) : 0;
    const std::size_t namesLength = (flags & kNames) != 0 ? takeLength(end) : 0;
    Record record;
    record.wholeTree = (flags & kWholeTree) != 0;
    if ((flags & kRemove) != 0) {
        end -= removeLength + 1;
        record.remove = end;
    }
    end -= namesLength;
    record.names = std::string_view(end, namesLength);
    return record;
}

// Ends the record whose names (`namesLength` bytes) end `out`: writes
// `remove` (if any) and the record's lengths and flags.
void endRecord(std::vector<char>& out, std::size_t namesLength, const char* remove, unsigned flags) {
    std::size_t removeLength = 0;
    if (remove != nullptr) {
        removeLength = std::strlen(remove);
        out.insert(out.end(), remove, remove + removeLength + 1);
        flags |= kRemove;
    }
    if (namesLength != 0) {
        putLength(out, namesLength);
        flags |= kNames;
    }
    if (remove != nullptr) {
        putLength(out, removeLength);
    }
    out.push_back(static_cast<char>(flags));
}

// The number of bytes putLength writes for `length`.
std::size_t lengthSize(std::size_t length) {
    std::size_t size = 1;
    while ((length >>= kGroupBits) != 0) {
        ++size;
    }
    return size;
}

// Writes the names that `walk` gives in pre-order at the end of `out`,
// each ended by '\0', and returns their length. Makes room first for them
// and for `extra(length)` bytes more, so that writing them takes no memory
// while the library walks. `walk(visit)` walks a tree or a part of one.
template <typename Walk, typename Extra>
std::size_t putPreorder(std::vector<char>& out, Walk walk, Extra extra) {
    std::size_t length = 0;
    walk([&length](const char* name, int /*level*/, int /*links*/) {
        length += std::strlen(name) + 1;
        return true;
    });
    out.reserve(out.size() + length + extra(length));
    walk([&out](const char* name, int /*level*/, int /*links*/) {
        out.insert(out.end(), name, name + std::strlen(name) + 1);
        return true;
    });
    return length;
}

// Whether the names of `tree` in pre-order are exactly `names` (as
// preorderNames gives them): the same names, spelt alike, in the same
// shape.
bool hasPreorder(Tree tree, std::string_view names) {
    const bool allMatched = treelib::forEachPreorder(tree, [&names](const char* name, int /*level*/, int /*links*/) {
        const std::size_t length = std::strlen(name);
        if (names.size() <= length || names.compare(0, length, name) != 0 || names[length] != '\0') {
            return false;
        }
        names.remove_prefix(length + 1);
        return true;
    });
    return allMatched && names.empty();
}

}  // namespace

std::string preorderNames(Tree tree) {
    std::string names;
    forEachPreorderThrowing(tree, [&names](const char* name, int /*level*/, int /*links*/) {
        names += name;
        names += '\0';
        return true;
    });
    return names;
}

void TreeHistory::beginStep(std::string_view line) {
    closeOpenStep();
    lastChanged_ = false;
    isOpen_ = true;
    openLine_ = std::min(line.size(), kMostUndoLineBytes);
    open_.assign(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(openLine_));
}

std::string_view TreeHistory::newestLine() const {
    if (steps_.empty()) {
        return {};
    }
    const UndoStep& step = steps_.back();
    return {step.records.data(), step.lineLength};
}

void TreeHistory::closeOpenStep() {
    isOpen_ = false;
    overflowed_ = false;
    openLine_ = 0;
    std::vector<char>().swap(open_);
}

bool TreeHistory::openStepOverflows() {
    if (heapBlockBytes(open_.size()) + kUndoStepBytes <= limits_.bytes) {
        return false;
    }
    overflowed_ = true;
    std::vector<char>().swap(open_);
    return true;
}

bool TreeHistory::applyNameOperation(treelib::NameTreeOp operation, const char* name, Tree& tree, bool removes) {
    const bool records = isOpen_ && !overflowed_;
    // An operation that only adds changes nothing or adds `name` as a new
    // leaf, which removing it takes back.
    if (!removes) {
        const int blocks = treelib::memcount();
        tree = operation(name, tree);
        if (treelib::memcount() == blocks) {
            return false;
        }
        if (records) {
            endRecord(open_, 0, name, 0);
            (void)openStepOverflows();
        }
        return true;
    }
    // The place of `name`: its node, or the empty place where it would be
    // appended, as many nodes down the search path as there are above it.
    // Those nodes stay as they are.
    std::size_t above = 0;
    treelib::forEachOnSearchPath(
        name, tree, [&above](const char* /*nodeName*/, int comparison) { above += comparison != 0 ? 1 : 0; });
    const std::size_t recordStart = open_.size();
    // Room for the record's end: a name that is not known yet, which may
    // take the block to a larger one, and at most 2 lengths and the flags.
    constexpr std::size_t kRecordEnd = 32;
    const auto walkPart = [name, tree](auto visit) { treelib::forEachPreorderOfPart(name, tree, visit); };
    const std::size_t namesLength =
        records ? putPreorder(open_, walkPart, [](std::size_t /*length*/) { return kRecordEnd; }) : 0;
    const int blocks = treelib::memcount();
    tree = operation(name, tree);
    if (treelib::memcount() == blocks) {
        open_.resize(recordStart);
        return false;
    }
    if (records) {
        // The name at the place now: the search passes the same nodes
        // above it, then meets the node there, if any.
        const char* now = nullptr;
        std::size_t passed = 0;
        treelib::forEachOnSearchPath(name, tree, [&now, &passed, above](const char* nodeName, int /*comparison*/) {
            if (passed++ == above) {
                now = nodeName;
            }
        });
        endRecord(open_, namesLength, now, 0);
        (void)openStepOverflows();
    }
    return true;
}

void TreeHistory::recordWholeTree(Tree tree) {
    if (!isOpen_ || overflowed_) {
        return;
    }
    // Only a step whose one record is of the whole tree may turn out to be
    // no change, which endStep sees from the names: the others may go.
    const bool firstRecord = open_.size() == openLine_;
    // Made to size, the block of a step of one reordering is kept as it is.
    const std::size_t namesLength = putPreorder(
        open_, [tree](auto visit) { treelib::forEachPreorder(tree, visit); },
        [](std::size_t length) { return (length == 0 ? 0 : lengthSize(length)) + 1; });
    endRecord(open_, namesLength, nullptr, kWholeTree);
    if (!firstRecord) {
        (void)openStepOverflows();
    }
}

void TreeHistory::endStep(Tree tree) {
    if (!isOpen_) {
        return;
    }
    if (overflowed_) {
        closeOpenStep();
        dropAll();
        lastChanged_ = true;
        return;
    }
    if (open_.size() == openLine_) {
        closeOpenStep();
        lastChanged_ = false;
        return;
    }
    // A change of names shows in memcount; a rebuilt tree may look as it
    // did before, and then it is no change.
    const char* first = open_.data() + openLine_;
    const char* end = open_.data() + open_.size();
    const Record last = takeRecord(end);
    const bool unchanged = end == first && last.wholeTree && hasPreorder(tree, last.names);
    if (!unchanged) {
        keep(open_, openLine_);
    }
    closeOpenStep();
    lastChanged_ = !unchanged;
}

void TreeHistory::cancelStep() {
    closeOpenStep();
    lastChanged_ = false;
}

void TreeHistory::dropAll() {
    steps_.clear();
    bytes_ = 0;
    dropped_ = true;
}

void TreeHistory::makeRoom(std::size_t count) {
    while (!steps_.empty() && (steps_.size() >= limits_.steps || bytes_ + count > limits_.bytes)) {
        bytes_ -= steps_.front().bytes;
        steps_.pop_front();
        dropped_ = true;
    }
}

void TreeHistory::keep(std::vector<char>& records, std::size_t lineLength) {
    const std::size_t count = heapBlockBytes(records.size()) + kUndoStepBytes;
    if (count > limits_.bytes || count > UINT32_MAX) {
        dropAll();
        return;
    }
    // Room is made first, so the history is never held beyond the limit
    // with a copy of the new step.
    makeRoom(count);
    UndoStep step{.records = {},
                  .bytes = static_cast<std::uint32_t>(count),
                  .lineLength = static_cast<std::uint32_t>(lineLength)};
    if (records.capacity() == records.size()) {
        step.records = std::move(records);
    } else {
        step.records.assign(records.begin(), records.end());
        // Its count is of the block it takes.
        step.bytes = static_cast<std::uint32_t>(heapBlockBytes(step.records.capacity()) + kUndoStepBytes);
        makeRoom(step.bytes);
    }
    bytes_ += step.bytes;
    steps_.push_back(std::move(step));
}

bool TreeHistory::undo(Tree& tree) {
    closeOpenStep();
    lastChanged_ = !steps_.empty();
    if (steps_.empty()) {
        return false;
    }
    const UndoStep step = std::move(steps_.back());
    steps_.pop_back();
    bytes_ -= step.bytes;
    const char* first = step.records.data() + step.lineLength;
    const char* end = step.records.data() + step.records.size();
    while (end != first) {
        const Record record = takeRecord(end);
        if (record.wholeTree) {
            tree = treelib::destroyTree(tree);
        } else if (record.remove != nullptr) {
            tree = treelib::removePartTree(record.remove, tree);
        }
        // The names fall into the one empty place the part left, in
        // pre-order: the library hangs them there in linear time.
        tree = treelib::appendNames(record.names.data(), record.names.size(), tree);
    }
    return true;
}

}  // namespace treeshell
