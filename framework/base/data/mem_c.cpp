// MemC_c: words are assembled byte by byte, so a borrowed buffer need not be
// aligned to 4 bytes and the order is little-endian on every machine.
#include "framework/base/data/mem_c.h"

#include <cstring>
#include <new>

MemC_c::MemC_c(int length, unsigned char* buffer) : length_(length < 0 ? 0 : length) {
    if (buffer != nullptr) {
        data_ = buffer;
        return;
    }
    storage_.reset(new (std::nothrow) unsigned char[size_t(length_) + 1]);
    data_ = storage_.get();
    owned_ = data_ != nullptr;
}

MemC_c::~MemC_c() = default;

bool MemC_c::setData(const void* data, int length) {
    if (data == nullptr || data_ == nullptr) return false;
    const int count = length < 0 ? 0 : (length < length_ ? length : length_);
    // Copying first and clearing only the rest gives the same bytes as clearing
    // the whole buffer first, and stays right when data lies inside the buffer.
    if (count > 0) std::memmove(data_, data, size_t(count));
    if (count < length_) std::memset(data_ + count, 0, size_t(length_ - count));
    return true;
}

bool MemC_c::getWordPointer(int index, unsigned char** out) const {
    if (out == nullptr || !inRange(index)) return false;
    if (data_ == nullptr) {
        *out = nullptr;
        return false;
    }
    *out = data_ + 4 * index;
    return true;
}

bool MemC_c::getWord(int index, int& out) const {
    if (!inRange(index)) return false;
    if (data_ == nullptr) {
        out = 0;
        return false;
    }
    out = int(readWord(index));
    return true;
}

bool MemC_c::getWord(int index, unsigned* out) const {
    if (out == nullptr) return false;
    *out = 0;
    if (!inRange(index) || data_ == nullptr) return false;
    *out = readWord(index);
    return true;
}

uint32_t MemC_c::readWord(int index) const {
    const unsigned char* p = data_ + 4 * index;
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
