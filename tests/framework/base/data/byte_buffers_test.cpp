// MemC_c, InfoBlock_c and the payload messages: word access within bounds only,
// little-endian words, owned and borrowed buffers, and refused sizes.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstring>

#include "framework/base/data/info_block.h"
#include "framework/base/data/mem_c.h"
#include "framework/base/data/psu_data.h"

namespace {

// Checks how MemC_c reads words. A word is 32 bits, stored little-endian, and index i covers bytes
// 4i to 4i+3; a read succeeds only when that whole word lies within the length. When a read is
// refused, the int form leaves its out value as it was and the unsigned form sets it to zero.
// Owned buffers have one spare byte past the length, and borrowed buffers are never changed or
// freed. InfoBlock_c is an 8-byte header holding the id and the total size, followed by the
// payload. A block is refused when the total is below the header, and setPayload copies only
// within the block. Finally, GroupDeltaValue_c is told apart through a PSUData_i pointer.
TEST(MemCTest, WordsAreLittleEndian) {
    unsigned char bytes[8] = {0x01, 0x02, 0x03, 0x04, 0xff, 0xff, 0xff, 0xfe};
    MemC_c mem(8, bytes);
    int word = 0;
    unsigned uword = 0;
    ASSERT_TRUE(mem.getWord(0, word));
    EXPECT_EQ(word, 0x04030201);
    ASSERT_TRUE(mem.getWord(1, word));
    // Bytes 4 to 7 are ff ff ff fe, so the highest byte is 0xfe and the word is 0xfeffffff, which
    // is negative as an int.
    EXPECT_EQ(word, int(0xfeffffffu));
    ASSERT_TRUE(mem.getWord(1, &uword));
    EXPECT_EQ(uword, 0xfeffffffu);
}

TEST(MemCTest, UnalignedBorrowedBufferReadsWords) {
    alignas(4) unsigned char bytes[9] = {0, 0x78, 0x56, 0x34, 0x12, 0, 0, 0, 0};
    // The view starts one byte past a 4-aligned address, so every word sits at an odd address; the
    // expected value is still assembled little-endian.
    MemC_c mem(8, bytes + 1);
    int word = 0;
    ASSERT_TRUE(mem.getWord(0, word));
    EXPECT_EQ(word, 0x12345678);
}

TEST(MemCTest, OnlyWholeWordsAreAddressable) {
    struct Case {
        int length;
        int index;
        bool valid;
    };
    // Length 7 holds only word 0, length 8 holds words 0 and 1, and length 3 or 0 holds none.
    // Negative indexes, INT_MAX and INT_MIN are refused, although 4 times INT_MAX does not fit an
    // int.
    const Case cases[] = {
        {7, 0, true},  {7, 1, false},   {8, 1, true},  {8, 2, false},        {3, 0, false},
        {0, 0, false}, {16, -1, false}, {16, 3, true}, {16, INT_MAX, false}, {16, INT_MIN, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("length " + std::to_string(c.length) + " index " + std::to_string(c.index));
        MemC_c mem(c.length);
        std::memset(mem.getData(), 0x11, size_t(c.length));
        int word = -5;
        EXPECT_EQ(mem.getWord(c.index, word), c.valid);
        EXPECT_EQ(word, c.valid ? 0x11111111 : -5);
        unsigned uword = 7;
        EXPECT_EQ(mem.getWord(c.index, &uword), c.valid);
        EXPECT_EQ(uword, c.valid ? 0x11111111u : 0u);
        // The pointer starts at &word, so a refused call can be seen to leave it where it was.
        unsigned char* pointer = reinterpret_cast<unsigned char*>(&word);
        EXPECT_EQ(mem.getWordPointer(c.index, &pointer), c.valid);
        unsigned char* expected =
            c.valid ? mem.getData() + 4 * c.index : reinterpret_cast<unsigned char*>(&word);
        EXPECT_EQ(pointer, expected);
    }
}

TEST(MemCTest, NullOutPointerIsRefused) {
    MemC_c mem(8);
    EXPECT_FALSE(mem.getWord(0, static_cast<unsigned*>(nullptr)));
    EXPECT_FALSE(mem.getWordPointer(0, nullptr));
}

TEST(MemCTest, OwnedBufferHasOneSpareByte) {
    MemC_c mem(5);
    ASSERT_NE(mem.getData(), nullptr);
    EXPECT_TRUE(mem.isOwned());
    // The reported length is the one asked for, without the spare byte.
    EXPECT_EQ(mem.getLength(), 5);
    mem.getData()[5] = 0;  // the spare byte is there for a closing zero
}

TEST(MemCTest, NegativeLengthCountsAsZero) {
    // A negative length counts as 0 in both forms, yet the owned form still has a non-null
    // pointer.
    MemC_c owned(-12);
    EXPECT_EQ(owned.getLength(), 0);
    ASSERT_NE(owned.getData(), nullptr);
    int word = 3;
    EXPECT_FALSE(owned.getWord(0, word));
    EXPECT_EQ(word, 3);
    unsigned char bytes[4] = {};
    MemC_c borrowed(-4, bytes);
    EXPECT_EQ(borrowed.getLength(), 0);
    EXPECT_FALSE(borrowed.isOwned());
}

TEST(MemCTest, SetDataCopiesAndClears) {
    struct Case {
        int length;
        int copied;
    };
    // Into a 16-byte buffer: short copies clear the rest, long ones are cut.
    const Case cases[] = {{3, 3}, {16, 16}, {20, 16}, {0, 0}, {-1, 0}};
    std::array<unsigned char, 20> source;
    for (size_t i = 0; i < source.size(); ++i) source[i] = static_cast<unsigned char>(0xa0 + i);
    for (const auto& c : cases) {
        SCOPED_TRACE("length " + std::to_string(c.length));
        MemC_c mem(16);
        // All 17 bytes, the spare one included, are set to 0x55 first, so both the cleared tail
        // and the untouched spare byte show. With length 20 the copy is cut to 16 bytes; with -1
        // nothing is copied, all 16 bytes are cleared and the call still succeeds.
        std::memset(mem.getData(), 0x55, 17);
        EXPECT_TRUE(mem.setData(source.data(), c.length));
        for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(mem.getData()[i], i < c.copied ? source[size_t(i)] : 0) << "byte " << i;
        }
        EXPECT_EQ(mem.getData()[16], 0x55) << "the spare byte is not touched";
    }
}

TEST(MemCTest, SetDataFromItsOwnBytes) {
    MemC_c mem(8);
    std::memcpy(mem.getData(), "abcdefgh", 8);
    // Source and destination overlap: bytes 2 to 4 are copied to the front and the rest is
    // cleared, which leaves "cde" followed by five zeros.
    EXPECT_TRUE(mem.setData(mem.getData() + 2, 3));
    EXPECT_EQ(std::memcmp(mem.getData(), "cde\0\0\0\0\0", 8), 0);
}

TEST(MemCTest, SetDataRefusesNullData) {
    MemC_c mem(4);
    std::memset(mem.getData(), 0x33, 4);
    // A null source is refused before anything is cleared.
    EXPECT_FALSE(mem.setData(nullptr, 4));
    EXPECT_EQ(mem.getData()[0], 0x33);
}

TEST(MemCTest, BorrowedBufferIsUntouchedByDestructor) {
    unsigned char bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    {
        MemC_c mem(8, bytes);
        EXPECT_FALSE(mem.isOwned());
        EXPECT_EQ(mem.getData(), bytes);
    }
    const unsigned char expected[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(std::memcmp(bytes, expected, 8), 0);
}

TEST(MemCTest, WordPointerWritesThroughToBuffer) {
    MemC_c mem(8);
    unsigned char* word = nullptr;
    ASSERT_TRUE(mem.getWordPointer(1, &word));
    const unsigned char value[4] = {0x0d, 0x0c, 0x0b, 0x0a};
    std::memcpy(word, value, 4);
    int read = 0;
    ASSERT_TRUE(mem.getWord(1, read));
    EXPECT_EQ(read, 0x0a0b0c0d);
}

int32_t headerWord(const InfoBlock_c& block, int index) {
    int32_t word;
    // memcpy reads the word without assuming that getData is aligned for int32_t.
    std::memcpy(&word, block.getData() + 4 * index, 4);
    return word;
}

TEST(InfoBlockTest, PayloadSizeConstructorWritesHeader) {
    // This form takes a payload size. With 0 the total is the bare 8-byte header: word 0 is the
    // id, word 1 the total size, and the payload starts at byte 8.
    InfoBlock_c block(2, 0);
    ASSERT_NE(block.getData(), nullptr);
    EXPECT_EQ(block.getId(), 2);
    EXPECT_EQ(block.getSize(), 8);
    EXPECT_EQ(headerWord(block, 0), 2);
    EXPECT_EQ(headerWord(block, 1), 8);
    EXPECT_EQ(block.getPayload(), block.getData() + 8);
    const unsigned char data[4] = {9, 9, 9, 9};
    block.setPayload(data);  // nothing to copy
    EXPECT_EQ(block.getSize(), 8);
}

TEST(InfoBlockTest, SetPayloadCopiesSizeMinusHeader) {
    // A payload of 5 gives a total of 13, so setPayload copies 13 - 8 = 5 bytes. The sixth source
    // byte, 0xee, must not appear, and the three bytes after the payload stay zero.
    InfoBlock_c block(1, 5);
    EXPECT_EQ(block.getSize(), 13);
    const unsigned char data[6] = {1, 2, 3, 4, 5, 0xee};
    block.setPayload(data);
    const unsigned char expected[8] = {1, 2, 3, 4, 5, 0, 0, 0};
    EXPECT_EQ(std::memcmp(block.getPayload(), expected, 8), 0) << "padding stays clear";
}

TEST(InfoBlockTest, NoBlockAnswersZeroAndNull) {
    InfoBlock_c empty;
    // With false as the last argument no memory is taken, so this block answers like the default
    // one and setPayload does nothing.
    InfoBlock_c notAllocated(7, 64, false);
    for (InfoBlock_c* block : {&empty, &notAllocated}) {
        EXPECT_EQ(block->getSize(), 0);
        EXPECT_EQ(block->getId(), 0);
        EXPECT_EQ(block->getData(), nullptr);
        EXPECT_EQ(block->getPayload(), nullptr);
        const unsigned char data[8] = {};
        block->setPayload(data);
        EXPECT_EQ(block->getData(), nullptr);
    }
}

TEST(InfoBlockTest, SizesBelowHeaderAreRefused) {
    struct Case {
        int totalSize;
        bool hasBlock;
    };
    // This form takes a total size: below 8 there is no block, and from 8 up the size is kept as
    // given. allocate agrees case by case.
    const Case cases[] = {{-1, false}, {0, false}, {7, false}, {8, true}, {9, true}, {64, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE("total size " + std::to_string(c.totalSize));
        InfoBlock_c block(3, c.totalSize, true);
        EXPECT_EQ(block.getData() != nullptr, c.hasBlock);
        EXPECT_EQ(block.getSize(), c.hasBlock ? c.totalSize : 0);
        InfoBlock_c later;
        later.allocate(3, c.totalSize);
        EXPECT_EQ(later.getData() != nullptr, c.hasBlock);
    }
    EXPECT_EQ(InfoBlock_c(1, -1).getData(), nullptr);
    // A payload of INT_MAX plus the 8-byte header exceeds int, so no block is made.
    EXPECT_EQ(InfoBlock_c(1, INT_MAX).getData(), nullptr);
}

TEST(InfoBlockTest, AllocateKeepsAnExistingBlock) {
    InfoBlock_c block(4, 16, true);
    unsigned char* first = block.getData();
    // allocate on a block that already exists keeps its memory, id and size.
    block.allocate(5, 32);
    EXPECT_EQ(block.getData(), first);
    EXPECT_EQ(block.getId(), 4);
    EXPECT_EQ(block.getSize(), 16);
}

TEST(InfoBlockTest, PayloadCopyStaysInsideTheBlockWhenSizeWordGrows) {
    InfoBlock_c block(1, 4);
    const int32_t forged = 4096;
    // The size word in the header is changed to 4096 while the block holds only a 4-byte payload;
    // setPayload is still expected to fill those 4 bytes.
    std::memcpy(block.getData() + 4, &forged, 4);
    std::array<unsigned char, 4096> data{};
    data.fill(0x7f);
    block.setPayload(data.data());
    EXPECT_EQ(block.getPayload()[3], 0x7f);
}

TEST(PsuDataTest, GroupDeltaIsTellableByType) {
    GroupDeltaValue_c payload(-0.25f);
    const PSUData_i* message = &payload;
    // dynamic_cast works here because PSUData_i is a polymorphic base.
    const auto* delta = dynamic_cast<const GroupDeltaValue_c*>(message);
    ASSERT_NE(delta, nullptr);
    EXPECT_FLOAT_EQ(delta->delta, -0.25f);
}

}  // namespace
