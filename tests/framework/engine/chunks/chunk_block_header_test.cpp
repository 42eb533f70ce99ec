// Heads of bank chunk and program blob blocks: the byte order of tags, reads
// bounded by the bytes given, scrambled size words, and well-formed sizes.
#include "framework/engine/chunks/chunk_block_header.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "framework/base/params/para_set_zobrix.h"

namespace {

// A head is three 32-bit words: tag, size and order. The tag is stored little-endian, so
// kTagProgram appears in the bytes as "GORP" while chunkTagText reads it as "PROG". A zero byte
// inside a tag is shown as a space.
TEST(ChunkBlockHeaderTest, TagLiesInTheBytesReversed) {
    uint8_t bytes[12];
    writeChunkBlockHeader(bytes, {kTagProgram, 20, 3});
    EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), 4), "GORP");
    EXPECT_STREQ(chunkTagText(kTagProgram).text, "PROG");
    EXPECT_STREQ(chunkTagText(0x41004243).text, "A BC");
}

// A 12-byte head at offset 4 exactly fills 16 bytes. With 15 bytes, a negative offset or null
// data, the read is refused.
TEST(ChunkBlockHeaderTest, HeadIsReadOnlyWhereItFits) {
    uint8_t bytes[16] = {};
    writeChunkBlockHeader(bytes + 4, {kTagTuning, 12, 0});
    ChunkBlockHeader head;
    EXPECT_TRUE(readChunkBlockHeader(bytes, 16, 4, head));
    EXPECT_EQ(head.tag, kTagTuning);
    EXPECT_FALSE(readChunkBlockHeader(bytes, 15, 4, head));
    EXPECT_FALSE(readChunkBlockHeader(bytes, 16, -4, head));
    EXPECT_FALSE(readChunkBlockHeader(nullptr, 16, 0, head));
}

// An order written as ~6 marks the size as scrambled. The reader expects the unscrambled 40 back,
// and the order as 6.
TEST(ChunkBlockHeaderTest, NegativeOrderMarksAScrambledSize) {
    uint8_t bytes[12];
    writeChunkBlockHeader(bytes, {0x5A425830, scrambleBlockSize(40), ~6});
    ChunkBlockHeader head;
    ASSERT_TRUE(readChunkBlockHeader(bytes, 12, 0, head));
    EXPECT_EQ(head.size, 40);
    EXPECT_EQ(head.order, 6);
}

TEST(ChunkBlockHeaderTest, WellFormedBlocksHoldTheirHeadInWholeWordsInsideTheBytes) {
    struct Case {
        int32_t size;
        int64_t offset, length;
        bool wellFormed;
    };
    // Size 11 and size 14 are not whole words, size 16 runs past 12 bytes, and -12 is negative.
    // Size 20 at offset 8 ends exactly at 28, while at offset 12 it would end at 32.
    const Case cases[] = {{12, 0, 12, true},  {11, 0, 12, false},  {16, 0, 12, false},
                          {14, 0, 20, false}, {-12, 0, 12, false}, {20, 8, 28, true},
                          {20, 12, 28, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(isWellFormedBlock({kTagProgram, c.size, 0}, c.offset, c.length), c.wellFormed)
            << c.size << " at " << c.offset << " of " << c.length;
    }
}

}  // namespace
