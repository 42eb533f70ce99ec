// computeMD5: the RFC 1321 algorithm as published: four rounds of sixteen steps
// over 64-byte blocks, words read and the digest written little-endian.
#include "framework/base/data/md5.h"

#include <cstring>

namespace {

// One additive constant per step, indexed by the step number 0..63.
constexpr uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

// Left-rotation amounts: four per round, repeated over its sixteen steps.
constexpr int kShift[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

// n only comes from kShift, 4 to 23, so neither shift is by 0 or 32.
constexpr uint32_t rotateLeft(uint32_t x, int n) {
    return (x << n) | (x >> (32 - n));
}

// Builds the word lowest byte first, whatever the machine's own byte order.
uint32_t readLittle(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void writeLittle(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}

}  // namespace

void computeMD5::init() {
    state_[0] = 0x67452301;
    state_[1] = 0xefcdab89;
    state_[2] = 0x98badcfe;
    state_[3] = 0x10325476;
    count_[0] = count_[1] = 0;
    std::memset(buffer_, 0, sizeof buffer_);
    std::memset(digest_, 0, sizeof digest_);
    finalized_ = false;
}

void computeMD5::update(const unsigned char* bytes, uint32_t length) {
    if (bytes == nullptr || length == 0) return;
    // The bytes waiting in buffer_ are the message length in bytes modulo 64.
    uint32_t used = (count_[0] >> 3) & 63;
    // Shifting length by 3 loses its top three bits, which go to the high word through length >>
    // 29. A low word that wraps below lowBits carries one into the high word.
    const uint32_t lowBits = length << 3;
    count_[0] += lowBits;
    if (count_[0] < lowBits) ++count_[1];
    count_[1] += length >> 29;

    uint32_t taken = 0;
    const uint32_t room = 64 - used;
    // The buffer is completed and digested, then whole blocks are digested straight from the
    // input. For example, with used 10 and length 200, 54 bytes fill the buffer. Blocks start at
    // 54 and 118, taken ends at 182, and 18 bytes wait.
    if (length >= room) {
        std::memcpy(buffer_ + used, bytes, room);
        transform(buffer_);
        for (taken = room; taken + 63 < length; taken += 64) transform(bytes + taken);
        used = 0;
    }
    // When the bytes do not fill the buffer, taken stays 0 and they are appended at used.
    std::memcpy(buffer_ + used, bytes + taken, length - taken);
}

void computeMD5::finalize() {
    // The bit count is taken before padding, because the padding's own update calls add to count_.
    uint8_t bits[8];
    writeLittle(bits, count_[0]);
    writeLittle(bits + 4, count_[1]);

    // One 0x80 byte, then zeros up to 56 bytes modulo 64, then the bit count.
    static const uint8_t kPadding[64] = {0x80};
    const uint32_t used = (count_[0] >> 3) & 63;
    // Brings the length to 56 modulo 64. With used 50, 6 bytes are added. With used 60, 60 bytes
    // are added, reaching 120, which is 64 + 56.
    const uint32_t padLength = used < 56 ? 56 - used : 120 - used;
    update(kPadding, padLength);
    update(bits, 8);

    for (int i = 0; i < 4; ++i) writeLittle(digest_ + 4 * i, state_[i]);
    // finalized_ keeps hexDigest from padding twice; another message needs init() first.
    std::memset(state_, 0, sizeof state_);
    std::memset(count_, 0, sizeof count_);
    std::memset(buffer_, 0, sizeof buffer_);
    finalized_ = true;
}

TextString computeMD5::hexDigest() {
    if (!finalized_) finalize();
    static const char kHex[] = "0123456789abcdef";
    // Two characters per digest byte, high nibble first.
    TextString text(32, '0');
    for (int i = 0; i < 16; ++i) {
        text[2 * i] = kHex[digest_[i] >> 4];
        text[2 * i + 1] = kHex[digest_[i] & 15];
    }
    return text;
}

// Sixty-four steps in four rounds of sixteen. Each round has its own mixing function and its own
// order of the sixteen message words.
void computeMD5::transform(const uint8_t block[64]) {
    uint32_t x[16];
    for (int i = 0; i < 16; ++i) x[i] = readLittle(block + 4 * i);

    uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];
    for (int step = 0; step < 64; ++step) {
        const int round = step / 16;
        uint32_t f;
        int word;
        switch (round) {
            case 0:
                f = (b & c) | (~b & d);
                word = step;
                break;
            case 1:
                f = (d & b) | (~d & c);
                // (5i + 1) mod 16. Steps 16 and 17 read words 1 and 6.
                word = (5 * step + 1) & 15;
                break;
            case 2:
                f = b ^ c ^ d;
                // (3i + 5) mod 16. Steps 32 and 33 read words 5 and 8.
                word = (3 * step + 5) & 15;
                break;
            default:
                f = c ^ (b | ~d);
                // 7i mod 16. Steps 48 and 49 read words 0 and 7.
                word = (7 * step) & 15;
                break;
        }
        const uint32_t rotated = rotateLeft(a + f + kSine[step] + x[word], kShift[round][step & 3]);
        // The registers turn one place, and only b takes the new rotated sum.
        a = d;
        d = c;
        c = b;
        b = b + rotated;
    }
    // Adding into the chaining state makes each block build on the digest of the ones before.
    state_[0] += a;
    state_[1] += b;
    state_[2] += c;
    state_[3] += d;
}
