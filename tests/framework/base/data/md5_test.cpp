// computeMD5: the RFC 1321 test suite, the same messages fed in pieces, and the
// lengths around the end of the final block.
#include "framework/base/data/md5.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Checks computeMD5 against known digests: the RFC 1321 suite, runs of 'a' at the padding edges of
// the 64-byte block, and a 5000-byte pattern. Each message is also fed through update in pieces of
// 1, 3, 63, 64 and 1024 bytes and whole. This shows that a partial block is carried correctly
// between calls. Further tests call hexDigest twice, call it after an explicit finalize, and call
// init to start a new message.
struct Vector {
    std::string message;
    const char* digest;
};

std::string repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

std::vector<Vector> rfcVectors() {
    return {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {repeated("1234567890", 8), "57edf4a22be3c955ac49da2e2107b67a"},
    };
}

// Runs of 'a' whose lengths sit at the edges of the final block.
std::vector<Vector> edgeVectors() {
    // 55 is the longest run whose padding byte and 8-byte length still fit one block (55 + 1 + 8 =
    // 64), and 56 needs a second block. 63, 64 and 65 sit around one full block, and 119, 120 and
    // 128 are the same edges one block later.
    const std::pair<int, const char*> edges[] = {
        {55, "ef1772b6dff9a122358552954ad0df65"},  {56, "3b0c8ac703f828b04c6c197006d17218"},
        {57, "652b906d60af96844ebd21b674f35e93"},  {63, "b06521f39153d618550606be297466d5"},
        {64, "014842d480b571495a4a0363793f7367"},  {65, "c743a45e0d2e6a95cb859adae0248435"},
        {119, "8a7bd0732ed6a28ce75f6dabc90e1613"}, {120, "5f61c0ccad4cac44c75ff505e1f1e537"},
        {128, "e510683b3f5ffe4093d021808bc6ff70"},
    };
    std::vector<Vector> vectors;
    for (const auto& [length, digest] : edges)
        vectors.push_back({std::string(length, 'a'), digest});
    return vectors;
}

// 5000 bytes of (7i + 3) mod 256: every byte value, several blocks, a partial tail.
Vector patternVector() {
    std::string bytes(5000, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = char((i * 7 + 3) & 0xff);
    return {bytes, "33d9712cc5eb0bf18a41ed54a908e412"};
}

std::vector<Vector> allVectors() {
    auto vectors = rfcVectors();
    for (auto& v : edgeVectors()) vectors.push_back(v);
    vectors.push_back(patternVector());
    return vectors;
}

TextString digestInChunks(const std::string& message, size_t chunk) {
    computeMD5 md5;
    for (size_t at = 0; at < message.size(); at += chunk) {
        const size_t n = std::min(chunk, message.size() - at);
        // The last slice is shorter when chunk does not divide the size. An empty message makes no
        // update call at all, so its digest comes from finalizing alone.
        md5.update(message.data() + at, uint32_t(n));
    }
    return md5.hexDigest();
}

TEST(Md5Test, KnownDigestsWholeAndInPieces) {
    for (const auto& v : allVectors()) {
        SCOPED_TRACE("length " + std::to_string(v.message.size()));
        for (size_t chunk : {size_t(1), size_t(3), size_t(63), size_t(64), size_t(1024),
                             std::max<size_t>(v.message.size(), 1)}) {
            EXPECT_EQ(digestInChunks(v.message, chunk), v.digest) << "chunk " << chunk;
        }
    }
}

TEST(Md5Test, HexDigestTwiceGivesSameText) {
    computeMD5 md5;
    md5.update("abc", 3);
    const TextString first = md5.hexDigest();
    EXPECT_EQ(first, "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(md5.hexDigest(), first);
}

TEST(Md5Test, ExplicitFinalizeThenHexDigest) {
    computeMD5 md5;
    md5.update("message digest", 14);
    md5.finalize();
    EXPECT_EQ(md5.hexDigest(), "f96b697d7cb7938d525a2f31aaf161d0");
    EXPECT_EQ(md5.digest()[0], 0xf9);
}

TEST(Md5Test, InitStartsANewMessage) {
    computeMD5 md5;
    md5.update("abc", 3);
    EXPECT_EQ(md5.hexDigest(), "900150983cd24fb0d6963f7d28e17f72");
    // init after a digest starts over, so the second text is the digest of "a" alone.
    md5.init();
    md5.update("a", 1);
    EXPECT_EQ(md5.hexDigest(), "0cc175b9c0f1b6a831c399e269772661");
    md5.init();
    md5.update("abc", 1);
    // A null pointer with length 0 between two pieces is expected to leave the digest of "abc"
    // unchanged.
    md5.update(static_cast<const unsigned char*>(nullptr), 0);
    md5.update("bc", 2);
    EXPECT_EQ(md5.hexDigest(), "900150983cd24fb0d6963f7d28e17f72");
}

}  // namespace
