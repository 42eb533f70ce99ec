// MemC_c: a byte buffer, owned or borrowed, read as little-endian 32-bit words
// through accessors that test every index. Bank chunks are parsed through one
// that borrows the host's bytes; stored program blobs each live in an owned one.
#pragma once

#include <cstdint>
#include <memory>

class MemC_c {
public:
    // With a buffer: borrows it, neither copied nor freed. Without: allocates
    // length + 1 bytes of its own; on failure the data pointer stays null and
    // every word access fails. A negative length counts as 0.
    explicit MemC_c(int length, unsigned char* buffer = nullptr);
    virtual ~MemC_c();

    MemC_c(const MemC_c&) = delete;
    MemC_c& operator=(const MemC_c&) = delete;

    unsigned char* getData() const { return data_; }
    int getLength() const { return length_; }
    bool isOwned() const { return owned_; }

    // Copies min(length, buffer length) bytes from data to the start of the
    // buffer; a copy shorter than the buffer clears the whole buffer first.
    // A negative length copies nothing and clears. False when data is null or
    // there is no buffer.
    bool setData(const void* data, int length);

    // Whole words only: index 0 .. length / 4 - 1. In range: out := the
    // address of the word's first byte, true. Out of range: false, out unchanged.
    // In range without a buffer: out := null, false.
    bool getWordPointer(int index, unsigned char** out) const;
    // In range with a buffer: out := the word, true. In range without a
    // buffer: out := 0, false. Out of range: false, out unchanged.
    bool getWord(int index, int& out) const;
    // Null out: false. Otherwise out := 0 first, then the word when in range
    // with a buffer (true); false else.
    bool getWord(int index, unsigned* out) const;

    // Number of whole words the buffer holds.
    int wordCount() const { return length_ / 4; }

private:
    bool inRange(int index) const { return index >= 0 && index < wordCount(); }
    uint32_t readWord(int index) const;

    unsigned char* data_ = nullptr;
    int length_ = 0;
    bool owned_ = false;
    std::unique_ptr<unsigned char[]> storage_;
};
