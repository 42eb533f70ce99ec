// InfoBlock_c: the block is held as 32-bit words so that its header words are
// aligned; the header is written in the machine's order (little-endian).
#include "framework/base/data/info_block.h"

#include <cstring>
#include <limits>
#include <new>

InfoBlock_c::InfoBlock_c(int32_t id, int payloadSize) {
    if (payloadSize < 0 || payloadSize > std::numeric_limits<int>::max() - kHeaderSize) return;
    allocate(id, payloadSize + kHeaderSize);
}

InfoBlock_c::InfoBlock_c(int32_t id, int totalSize, bool allocateNow) {
    if (allocateNow) allocate(id, totalSize);
}

InfoBlock_c::~InfoBlock_c() = default;

void InfoBlock_c::allocate(int32_t id, int totalSize) {
    if (words_ || totalSize < kHeaderSize) return;
    const size_t wordCount = (size_t(totalSize) + 3) / 4;
    // Cleared, so that a block written to a file never carries stale heap bytes.
    words_.reset(new (std::nothrow) uint32_t[wordCount]());
    if (!words_) return;
    capacity_ = int64_t(wordCount) * 4;
    words_[0] = uint32_t(id);
    words_[1] = uint32_t(totalSize);
}

int32_t InfoBlock_c::getSize() const {
    return words_ ? int32_t(words_[1]) : 0;
}

int32_t InfoBlock_c::getId() const {
    return words_ ? int32_t(words_[0]) : 0;
}

void InfoBlock_c::setPayload(const void* data) {
    if (!words_ || data == nullptr) return;
    int64_t count = int64_t(getSize()) - kHeaderSize;
    if (count > capacity_ - kHeaderSize) count = capacity_ - kHeaderSize;
    if (count > 0) std::memcpy(getPayload(), data, size_t(count));
}

unsigned char* InfoBlock_c::getPayload() const {
    return words_ ? getData() + kHeaderSize : nullptr;
}

unsigned char* InfoBlock_c::getData() const {
    return reinterpret_cast<unsigned char*>(words_.get());
}
