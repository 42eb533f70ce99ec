// A stream of draw calls read from fuzz bytes: an operation byte, then the
// 32-bit numbers it needs (coordinates, colours, clips, offsets) and, for
// texts, a length byte and that many bytes. Shared by the draw fuzz target
// and its seed program, which writes streams in the same form.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace fuzzing {

enum class DrawOp : uint8_t {
    kLine,
    kFill,
    kStroke,
    kEllipse,
    kText,
    kClip,
    kOffset,
    kBlit,
    kColour,
    kFont,
    kLineWidth,
    kCount
};

class DrawStream {
public:
    DrawStream(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool done() const { return at_ >= size_; }
    uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    int32_t number() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v = (v << 8) | byte();
        return int32_t(v);
    }
    std::string text() {
        const size_t length = byte();
        std::string s;
        while (s.size() < length && !done()) s.push_back(char(byte()));
        return s;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

class DrawWriter {
public:
    DrawWriter& op(DrawOp o) { return byte(uint8_t(o)); }
    DrawWriter& byte(uint8_t b) {
        bytes.push_back(b);
        return *this;
    }
    DrawWriter& number(int32_t n) {
        for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(uint8_t(uint32_t(n) >> shift));
        return *this;
    }
    DrawWriter& text(const std::string& s) {
        byte(uint8_t(s.size()));
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    std::vector<uint8_t> bytes;
};

}  // namespace fuzzing
