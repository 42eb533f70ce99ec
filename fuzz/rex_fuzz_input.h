// How the REX fuzz target turns its bytes into a file of our test REX
// library, and the encoder that writes seeds in the same form. The bytes are
// read as: create flag and code, info flag and code (a flag with any of its
// low three bits set means success, else the code is the answer), channels,
// sample rate and slice count (int32 each), a byte whose bit 0 keeps that
// count (else it follows the slices), then 8 bytes per slice: a signed 16-bit
// length taken modulo kSliceLengths, a flag byte (bit 0: a length of
// 0x7FFFFFF0, bit 1: its information call fails, bit 2: its render fails), a
// sample value byte and three spare bytes. Lengths are small or huge, never
// in between: a load renders few enough frames that its time goes to the
// loader's checks, yet the 32-bit limits are reached.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/rex/test_rex_file.h"

namespace rex_fuzz {

// A small slice is shorter than this: longer than any length the loader's
// edits tell apart (their longest step is at 1,024 frames), and short enough
// that a load's time goes to the loader's checks rather than to rendering,
// editing and reading tens of thousands of frames.
inline constexpr int16_t kSliceLengths = 4096;

class ByteReader {
public:
    ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    int32_t int32() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= uint32_t(byte()) << (8 * i);
        return static_cast<int32_t>(v);
    }
    int16_t int16() {
        const uint8_t low = byte();
        const uint8_t high = byte();
        return static_cast<int16_t>(low | high << 8);
    }
    bool more() const { return at_ < size_; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

inline int32_t result(ByteReader& in) {
    const uint8_t flag = in.byte();
    const uint8_t code = in.byte();
    return (flag & 7) != 0 ? vintrel::rex::kRexOk : code;
}

inline test_rex::File fileFrom(const uint8_t* data, size_t size) {
    ByteReader in(data, size);
    test_rex::File file;
    file.createResult = result(in);
    file.infoResult = result(in);
    file.info.channels = in.int32();
    file.info.sampleRate = in.int32();
    file.info.sliceCount = in.int32();
    file.keepSliceCount = (in.byte() & 1) != 0;
    while (in.more() && file.slices.size() < 4096) {
        test_rex::Slice slice;
        slice.length = in.int16() % kSliceLengths;
        const uint8_t flags = in.byte();
        if (flags & 1) slice.length = 0x7FFFFFF0;
        if (flags & 2) slice.infoResult = 9;
        if (flags & 4) slice.renderResult = 9;
        slice.value = static_cast<float>(static_cast<int8_t>(in.byte())) / 128.0f;
        in.byte();
        in.byte();
        in.byte();
        file.slices.push_back(slice);
    }
    return file;
}

// The frames a successful load must hold: the lengths of the slices the
// information record counts.
inline int64_t expectedFrames(const test_rex::File& file) {
    const int32_t count =
        file.keepSliceCount ? file.info.sliceCount : static_cast<int32_t>(file.slices.size());
    int64_t total = 0;
    for (int32_t i = 0; i < count && i < static_cast<int32_t>(file.slices.size()); ++i) {
        total += file.slices[static_cast<size_t>(i)].length;
    }
    return total;
}

// A successful input: `lengths` frames per slice (each below kSliceLengths).
inline std::string seedInput(int32_t channels, int32_t rate, const std::vector<int16_t>& lengths) {
    std::string out = {1, 0, 1, 0};
    test_rex::putInt(out, channels);
    test_rex::putInt(out, rate);
    test_rex::putInt(out, static_cast<int32_t>(lengths.size()));
    out.push_back(0);
    for (size_t i = 0; i < lengths.size(); ++i) {
        out.push_back(static_cast<char>(lengths[i] & 0xFF));
        out.push_back(static_cast<char>((lengths[i] >> 8) & 0xFF));
        out.push_back(0);
        out.push_back(static_cast<char>(20 + 10 * i));
        out.append(3, '\0');
    }
    return out;
}

}  // namespace rex_fuzz
