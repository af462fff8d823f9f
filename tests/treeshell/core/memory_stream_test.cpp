// The stream into memory that the page's interpreter writes to: what each
// kind of write leaves, zero bytes kept, how its memory grows, emptying and
// reuse, and a write the heap refuses: lost, remembered and not the end.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "treeshell/core/memory_stream.h"

namespace treeshell {
namespace {

// The sizes the stream asked its memory to grow to, and after how many
// requests the heap refuses (0: never).
std::vector<std::size_t> requestedSizes;
std::size_t refuseAfter = 0;

// A realloc that records each request and refuses those past refuseAfter.
void* recordingReallocate(void* block, std::size_t size) noexcept {
    requestedSizes.push_back(size);
    if (refuseAfter != 0 && requestedSizes.size() > refuseAfter) {
        return nullptr;
    }
    return std::realloc(block, size);  // NOLINT(*-no-malloc): the stream frees it with std::free
}

class MemoryStreamTest : public ::testing::Test {
protected:
    void SetUp() override {
        requestedSizes.clear();
        refuseAfter = 0;
        ASSERT_NE(stream.file(), nullptr);
    }

    // Writes `bytes` with one fwrite; whether all of it was taken. A lost
    // write shows in ferror (glibc's fwrite may count it as written).
    bool put(const std::string& bytes) {
        return std::fwrite(bytes.data(), 1, bytes.size(), stream.file()) == bytes.size() &&
               std::ferror(stream.file()) == 0;
    }

    MemoryStream stream{&recordingReallocate};
};

TEST_F(MemoryStreamTest, EachKindOfWriteLandsInOrderWithoutAFlush) {
    EXPECT_GE(std::fputs("Berok ", stream.file()), 0);
    EXPECT_EQ(stream.written(), "Berok ");
    EXPECT_EQ(std::fputc('\n', stream.file()), '\n');
    EXPECT_EQ(std::fprintf(stream.file(), "%s %d", "Lotrix", 2), 8);
    EXPECT_TRUE(put(" Hallo"));
    EXPECT_EQ(stream.written(), "Berok \nLotrix 2 Hallo");
    EXPECT_FALSE(stream.failed());
    EXPECT_EQ(std::ferror(stream.file()), 0);
}

TEST_F(MemoryStreamTest, KeepsZeroBytesAsWritten) {
    const std::string names("Mila\0Emil\0\0Theo\0", 16);
    ASSERT_TRUE(put(names));
    EXPECT_EQ(stream.written(), names);
    EXPECT_EQ(stream.take(), names);
}

TEST_F(MemoryStreamTest, GrowsFromFourKiBByDoubling) {
    std::string expected;
    for (int at = 0; at < 10000; ++at) {
        const char byte = static_cast<char>('a' + at % 26);
        ASSERT_EQ(std::fputc(byte, stream.file()), byte);
        expected += byte;
    }
    EXPECT_EQ(stream.written(), expected);
    EXPECT_EQ(requestedSizes, (std::vector<std::size_t>{4096, 8192, 16384}));
    EXPECT_EQ(stream.capacity(), 16384U);
}

TEST_F(MemoryStreamTest, ABigWriteGrowsToItsSizeAtOnce) {
    ASSERT_TRUE(put("head "));
    std::string big(std::size_t{3} << 20U, 'x');
    big.back() = 'y';
    ASSERT_TRUE(put(big));
    EXPECT_EQ(requestedSizes, (std::vector<std::size_t>{4096, 5 + big.size()}));
    EXPECT_EQ(stream.written(), "head " + big);
}

TEST_F(MemoryStreamTest, TakeEmptiesTheStreamForTheNextWrites) {
    ASSERT_TRUE(put("first"));
    EXPECT_EQ(stream.take(), "first");
    EXPECT_EQ(stream.written(), "");
    ASSERT_TRUE(put("second"));
    EXPECT_EQ(stream.take(), "second");
    EXPECT_EQ(requestedSizes.size(), 1U) << "emptied memory is used again";
}

TEST_F(MemoryStreamTest, EmptyingGivesBackOnlyMemoryPastOneMiB) {
    ASSERT_TRUE(put(std::string(MemoryStream::kKeptCapacity, 'a')));
    stream.discard();
    EXPECT_EQ(stream.capacity(), MemoryStream::kKeptCapacity);
    ASSERT_TRUE(put(std::string(MemoryStream::kKeptCapacity + 1, 'b')));
    EXPECT_GT(stream.capacity(), MemoryStream::kKeptCapacity);
    stream.discard();
    EXPECT_EQ(stream.capacity(), 0U);
    ASSERT_TRUE(put("after"));
    EXPECT_EQ(stream.written(), "after");
}

TEST_F(MemoryStreamTest, AWriteTheHeapRefusesIsLostAndRemembered) {
    refuseAfter = 1;
    ASSERT_TRUE(put(std::string(4000, 'a')));
    EXPECT_FALSE(put(std::string(200, 'b')));  // past 4 KiB: the heap refuses
    EXPECT_TRUE(stream.failed());
    EXPECT_NE(std::ferror(stream.file()), 0);
    EXPECT_EQ(stream.written(), std::string(4000, 'a')) << "what came before the lost write stays";
    std::clearerr(stream.file());
    EXPECT_FALSE(put("c")) << "a write that would fit is lost too, until the stream is emptied";
    EXPECT_EQ(stream.written().size(), 4000U);

    stream.discard();
    EXPECT_FALSE(stream.failed());
    EXPECT_EQ(std::ferror(stream.file()), 0);
    ASSERT_TRUE(put("again"));
    EXPECT_EQ(stream.written(), "again");
}

TEST_F(MemoryStreamTest, TakeForgetsALostWrite) {
    refuseAfter = 1;
    ASSERT_TRUE(put("kept"));
    EXPECT_FALSE(put(std::string(5000, 'x')));
    EXPECT_EQ(stream.take(), "kept");
    EXPECT_FALSE(stream.failed());
    ASSERT_TRUE(put("next"));
    EXPECT_EQ(stream.written(), "next");
}

TEST(MemoryStream, GrowsOnTheHeapWhenGivenNoReallocate) {
    MemoryStream stream;
    ASSERT_NE(stream.file(), nullptr);
    const std::string text(10000, 'n');
    ASSERT_EQ(std::fwrite(text.data(), 1, text.size(), stream.file()), text.size());
    EXPECT_EQ(stream.take(), text);
}

}  // namespace
}  // namespace treeshell
