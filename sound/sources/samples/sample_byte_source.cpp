// The byte sources of the sample-file readers and the header cursor.
#include "sound/sources/samples/sample_byte_source.h"

#include <algorithm>
#include <cstring>

#include "platform/os/regular_file.h"

// An offset at or past the end reads nothing; otherwise the copy is clipped to the bytes that
// remain.
size_t MemoryByteSource::readAt(uint64_t offset, void* out, size_t count) {
    if (offset >= bytes_.size()) return 0;
    const size_t n = std::min<uint64_t>(count, bytes_.size() - offset);
    std::memcpy(out, bytes_.data() + offset, n);
    return n;
}

// The window is allocated once here, so later small reads copy without allocating.
FileByteSource::FileByteSource() : window_(kWindowBytes) {}

bool FileByteSource::open(const char* path) {
    // Emptying the window keeps bytes of a file opened earlier from being served for the new one.
    windowBytes_ = 0;
    return file_.open(path) == vintrel::os::kFileRead;
}

size_t FileByteSource::readAt(uint64_t offset, void* out, size_t count) {
    // Reads of a window's size or more skip the window and leave it as it is; a negative result
    // from the file counts as 0 bytes.
    if (count >= kWindowBytes) {
        const long long got = file_.readAt(offset, out, count);
        return got < 0 ? 0 : static_cast<size_t>(got);
    }
    // The whole request must lie in the cached bytes. With the window at 1000 holding 16384 bytes,
    // 4 bytes at 17380 fit (17380 − 1000 + 4 = 16384), while 4 bytes at 17381 refill the window.
    const bool inWindow = offset >= windowStart_ && offset - windowStart_ + count <= windowBytes_;
    if (!inWindow) {
        const long long got = file_.readAt(offset, window_.data(), kWindowBytes);
        windowStart_ = offset;
        windowBytes_ = got < 0 ? 0 : static_cast<size_t>(got);
    }
    const uint64_t from = offset - windowStart_;
    // Near the end of the file the refill brings fewer bytes, so n may fall short of count, which
    // ByteCursor::bytes treats as a failed read.
    const size_t n = from >= windowBytes_ ? 0 : std::min<size_t>(count, windowBytes_ - from);
    std::memcpy(out, window_.data() + from, n);
    return n;
}

void ByteCursor::limitTo(uint64_t end) {
    limit_ = std::min(end, source_.size());
}

bool ByteCursor::bytes(void* out, size_t count) {
    if (count > left()) return false;
    if (source_.readAt(position_, out, count) != count) return false;
    position_ += count;
    return true;
}

bool ByteCursor::skip(uint64_t count) {
    if (count > left()) return false;
    position_ += count;
    return true;
}

bool ByteCursor::u8(uint8_t& value) {
    return bytes(&value, 1);
}

bool ByteCursor::u16(uint16_t& value) {
    uint8_t b[2];
    if (!bytes(b, 2)) return false;
    value = bigEndian_ ? static_cast<uint16_t>(b[0] << 8 | b[1])
                       : static_cast<uint16_t>(b[1] << 8 | b[0]);
    return true;
}

bool ByteCursor::u32(uint32_t& value) {
    uint8_t b[4];
    if (!bytes(b, 4)) return false;
    const uint32_t big = static_cast<uint32_t>(b[0]) << 24 | static_cast<uint32_t>(b[1]) << 16 |
                         static_cast<uint32_t>(b[2]) << 8 | b[3];
    // Little-endian numbers are built big-endian first, then byte-swapped.
    value = bigEndian_ ? big : __builtin_bswap32(big);
    return true;
}

bool ByteCursor::fourCC(uint32_t& code) {
    uint8_t b[4];
    if (!bytes(b, 4)) return false;
    // The code is built in fixed order, whatever bigEndian_ says, so it equals the constexpr
    // fourCC of the same text.
    code = static_cast<uint32_t>(b[0]) << 24 | static_cast<uint32_t>(b[1]) << 16 |
           static_cast<uint32_t>(b[2]) << 8 | b[3];
    return true;
}
