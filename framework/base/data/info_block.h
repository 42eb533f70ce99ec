// InfoBlock_c: a self-describing block {id, size, payload} held on the heap,
// the unit that loop, kit and pad files are built of. The size word counts the
// whole block, its 8-byte header included.
#pragma once

#include <cstdint>
#include <memory>

class InfoBlock_c {
public:
    static constexpr int kHeaderSize = 8;

    // No block.
    InfoBlock_c() = default;
    // A block of payloadSize + 8 bytes with its header written; a negative
    // payload size gives no block.
    InfoBlock_c(int32_t id, int payloadSize);
    // A block of totalSize bytes with its header written, only when `allocate`
    // is true; otherwise no block.
    InfoBlock_c(int32_t id, int totalSize, bool allocate);
    virtual ~InfoBlock_c();

    InfoBlock_c(const InfoBlock_c&) = delete;
    InfoBlock_c& operator=(const InfoBlock_c&) = delete;

    // The size word; 0 without a block.
    virtual int32_t getSize() const;
    // The id word; 0 without a block.
    virtual int32_t getId() const;
    // Copies size - 8 bytes from data behind the header; nothing without a
    // block, without payload or with null data.
    virtual void setPayload(const void* data);
    // The bytes behind the header; null without a block.
    virtual unsigned char* getPayload() const;
    // The whole block, header included; null without a block.
    virtual unsigned char* getData() const;

    // Does nothing when a block exists. Otherwise allocates totalSize bytes,
    // rounded up to whole 32-bit words and cleared, and writes the header. A
    // total size below the 8-byte header gives no block: its size word would
    // describe bytes that are not there.
    void allocate(int32_t id, int totalSize);

private:
    std::unique_ptr<uint32_t[]> words_;
    // Bytes actually allocated; payload copies never pass them, whatever the
    // size word says.
    int64_t capacity_ = 0;
};
