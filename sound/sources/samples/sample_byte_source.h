// Where a sample-file reader takes its bytes from: an open regular file, or a
// block of memory (the fuzz targets and tests feed readers that way). The
// cursor on top reads the numbers of a file's headers in either byte order and
// never beyond a limit, so that a chunk's reader cannot stray out of its chunk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/os/regular_file_reader.h"

class SampleByteSource {
public:
    virtual ~SampleByteSource() = default;
    virtual uint64_t size() const = 0;
    // Reads up to count bytes from offset: the number read, fewer only at the
    // end of the data or on a read error.
    virtual size_t readAt(uint64_t offset, void* out, size_t count) = 0;
};

class MemoryByteSource final : public SampleByteSource {
public:
    explicit MemoryByteSource(std::string_view bytes) : bytes_(bytes) {}
    uint64_t size() const override { return bytes_.size(); }
    size_t readAt(uint64_t offset, void* out, size_t count) override;

private:
    std::string_view bytes_;
};

// A regular file, opened without blocking. Small reads (headers, chunk fields)
// are served from a window of the file kept in memory; large reads go straight
// into the caller's buffer.
class FileByteSource final : public SampleByteSource {
public:
    FileByteSource();
    // True when the path names a regular file that could be opened.
    bool open(const char* path);
    uint64_t size() const override { return file_.size(); }
    size_t readAt(uint64_t offset, void* out, size_t count) override;

private:
    static constexpr size_t kWindowBytes = 16 * 1024;

    vintrel::os::RegularFileReader file_;
    std::vector<unsigned char> window_;
    uint64_t windowStart_ = 0;
    size_t windowBytes_ = 0;
};

// Reads header numbers from a position on, in one byte order, never at or
// past `limit` (the end of the source unless narrowed to a chunk).
class ByteCursor {
public:
    ByteCursor(SampleByteSource& source, bool bigEndian)
        : source_(source), limit_(source.size()), bigEndian_(bigEndian) {}

    uint64_t position() const { return position_; }
    uint64_t limit() const { return limit_; }
    // Bytes between the position and the limit.
    uint64_t left() const { return position_ < limit_ ? limit_ - position_ : 0; }
    void seek(uint64_t position) { position_ = position; }
    // Narrows reads to end at `end` (never beyond the source's end).
    void limitTo(uint64_t end);

    // Each read answers false, with the position unchanged, when the bytes are
    // not all there.
    bool bytes(void* out, size_t count);
    bool skip(uint64_t count);
    bool u8(uint8_t& value);
    bool u16(uint16_t& value);
    bool u32(uint32_t& value);
    // A four-character code, first character in the most significant byte,
    // whatever the byte order of the numbers.
    bool fourCC(uint32_t& code);

private:
    SampleByteSource& source_;
    uint64_t position_ = 0;
    uint64_t limit_;
    bool bigEndian_;
};

// "RIFF" as the number fourCC reads.
constexpr uint32_t fourCC(const char (&text)[5]) {
    return static_cast<uint32_t>(static_cast<unsigned char>(text[0])) << 24 |
           static_cast<uint32_t>(static_cast<unsigned char>(text[1])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(text[2])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(text[3]));
}
