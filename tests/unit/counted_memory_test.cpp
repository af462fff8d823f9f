#include "treelib/counted_memory.h"
#include "test_names.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

#include "counted_memory_test.h"
#include "failing_heap.h"

namespace treelib_test {
namespace {

using treelib::compareIgnoreCase;
using treelib::equalIgnoreCase;

struct OrderCase {
    const char* a;
    const char* b;
    int sign;  // expected sign of compareIgnoreCase(a, b)
};

class NameOrderTest : public CountedMemoryTest, public ::testing::WithParamInterface<OrderCase> {};

int signOf(int value) { return value > 0 ? 1 : (value < 0 ? -1 : 0); }

TEST_P(NameOrderTest, SignAndSymmetry) {
    const OrderCase& c = GetParam();
    EXPECT_EQ(signOf(compareIgnoreCase(c.a, c.b)), c.sign);
    EXPECT_EQ(signOf(compareIgnoreCase(c.b, c.a)), -c.sign);
    EXPECT_EQ(equalIgnoreCase(c.a, c.b), c.sign == 0 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Names, NameOrderTest,
                         ::testing::Values(OrderCase{"", "", 0}, OrderCase{"", "a", -1}, OrderCase{"HaLLo", "hallo", 0},
                                           OrderCase{"RAvO", "RAVO", 0}, OrderCase{"LANGSAM", "jovik", 1},
                                           OrderCase{"bemla", "Berok", -1}, OrderCase{"abc", "abcd", -1},
                                           OrderCase{"ABC", "abcd", -1},
                                           // The byte 0xFC is not folded and sorts after every letter.
                                           OrderCase{"\xFC", "z", 1}, OrderCase{"\xFC", "Z", 1},
                                           OrderCase{"\xDC", "\xFC", -1},
                                           // Capitals fold down, so '[' (between 'Z' and 'a') sorts before them.
                                           OrderCase{"[", "A", -1}, OrderCase{"@", "a", -1},
                                           // Bytes compare unsigned: 0x80 is after 'z', not before "".
                                           OrderCase{"\x80", "z", 1}, OrderCase{"a\x80", "a", 1}));

// A buffer before and after toLowerInPlace, zero bytes inside included:
// everything from the first zero on must stay as it was.
struct LowerCase {
    const char* label;   // names the case in the test's name
    std::string before;  // the whole buffer handed over (std::string adds one more zero)
    std::string after;   // the whole buffer afterwards
};

using treelib_test::PrintTo;

class ToLowerInPlace : public ::testing::TestWithParam<LowerCase> {};

TEST_P(ToLowerInPlace, FoldsOnlyAsciiCapitalsUpToTheZero) {
    std::string buffer = GetParam().before;
    treelib::toLowerInPlace(buffer.data());
    EXPECT_EQ(buffer, GetParam().after);
}

using namespace std::string_literals;

INSTANTIATE_TEST_SUITE_P(Buffers, ToLowerInPlace,
                         ::testing::Values(LowerCase{"Mixed", "ABC xyz [@]`{ MiXeD \xC4\xDC\xFC\x80\xFF",
                                                     "abc xyz [@]`{ mixed \xC4\xDC\xFC\x80\xFF"},
                                           LowerCase{"Empty", "", ""},
                                           // Bytes from 0x80 on are negative as a signed char; folding
                                           // must go on past them.
                                           LowerCase{"HighByteFirst",
                                                     "\xC4"
                                                     "ABC",
                                                     "\xC4"
                                                     "abc"},
                                           LowerCase{"TopByteFirst",
                                                     "\xFF"
                                                     "AB",
                                                     "\xFF"
                                                     "ab"},
                                           LowerCase{"HighBytesBetween",
                                                     "A\x80"
                                                     "B\xDC"
                                                     "C",
                                                     "a\x80"
                                                     "b\xDC"
                                                     "c"},
                                           LowerCase{"StopsAtTheZero", "AB\0CD"s, "ab\0CD"s},
                                           LowerCase{"EmptyBeforeTheZero", "\0AB"s, "\0AB"s}),
                         treelib_test::labelOf);

TEST_F(CountedMemoryTest, MallocAndFreeBalance) {
    void* block = treelib::countedMalloc(16);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(treelib::memcount(), baseline() + 1);
    treelib::countedFree(block);
    EXPECT_EQ(treelib::memcount(), baseline());
}

TEST_F(CountedMemoryTest, RefusedBlockStillRaisesTheCount) {
    {
        const FailingHeap heap(1);
        EXPECT_EQ(treelib::countedMalloc(16), nullptr);
        EXPECT_EQ(FailingHeap::requests(), 1);
    }
    EXPECT_EQ(treelib::memcount(), baseline() + 1);
    // A refused block is never given back; hand countedFree a block of the
    // system heap so that the count ends where the fixture expects it.
    treelib::countedFree(std::malloc(1));  // NOLINT(cppcoreguidelines-no-malloc)
}

TEST(HeapSeam, NullRestoresTheSystemHeapAndThePreviousIsReturned) {
    {
        const FailingHeap heap(1);
        const treelib::testing::HeapAllocator refusing = treelib::testing::setHeapAllocator(nullptr);
        EXPECT_NE(refusing, nullptr);
        void* block = treelib::countedMalloc(8);
        EXPECT_NE(block, nullptr);
        treelib::countedFree(block);
        EXPECT_EQ(FailingHeap::requests(), 0);  // the system heap served it
        treelib::testing::setHeapAllocator(refusing);
    }
    void* block = treelib::countedMalloc(8);
    EXPECT_NE(block, nullptr);
    treelib::countedFree(block);
}

}  // namespace
}  // namespace treelib_test
