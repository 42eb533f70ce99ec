// writeWav24 and writeD4T.
#include "sound/sources/samples/sample_writers.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

#include "framework/base/files/disk.h"
#include "platform/os/replacing_file.h"
#include "sound/sources/samples/d4t_reader.h"
#include "sound/sources/samples/decoded_sample.h"
#include "sound/sources/samples/sample_file_codes.h"

namespace {

using namespace sample_code;
using vintrel::os::ReplacingFile;

constexpr unsigned kSampleFileMode = 0644;
constexpr int kBlockFrames = 4096;
// The RIFF size field holds the data bytes + 36 in 32 bits, so the data may be at most this large.
constexpr uint64_t kLargestRiffBody = 0xFFFFFFFFull - 36;

bool pathUsable(const char* path) {
    // Rejects null, empty and overlong paths before any file is opened.
    return path != nullptr && path[0] != '\0' && std::strlen(path) <= Disk_c::kMaxOpenPath;
}

bool openTarget(ReplacingFile& file, const char* path) {
    return pathUsable(path) && file.open(path, kSampleFileMode);
}

template <class T>
bool writeLittle(ReplacingFile& file, T value) {
    uint8_t bytes[sizeof(T)];
    // Least significant byte first, whatever the machine's byte order.
    for (size_t i = 0; i < sizeof(T); ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
    return file.write(bytes, sizeof bytes);
}

// A sample limited to -1..1 (not-a-number as silence) as a 24-bit value:
// 1.0 gives 7FFFFF, -1.0 gives 800000, 0.0 gives 0.
uint32_t to24Bits(float sample) {
    const double x = std::isnan(sample) ? 0.0 : std::clamp<double>(sample, -1.0, 1.0);
    // Negative values land in the upper half, so the mask gives two's complement. 1.0 gives
    // 8,388,607.01, truncated to 0x7FFFFF. -1.0 gives 8,388,607 + 1.01, truncated to 8,388,608 =
    // 0x800000.
    const double scaled = x >= 0.0 ? x * 8388607.0 + 0.01 : (x + 2.0) * 8388607.0 + 1.01;
    return static_cast<uint32_t>(scaled) & 0xFFFFFF;
}

int checkWavData(const SampleDataView& data) {
    // Checks run in a fixed order (data, channels, rate, size), and the first failing step is the
    // answer.
    if (data.left == nullptr || data.length <= 0) return kWriteNoData;
    if (data.channels != 1 && data.channels != 2) return kWriteSamplesFailed;
    if (data.channels == 2 && data.right == nullptr) return kWriteNoData;
    // std::max turns a negative rate into 0 before the unsigned cast, so it cannot wrap to a huge
    // value.
    if (!SampleFormat::rateInRange(static_cast<uint64_t>(std::max(data.sampleRate, 0)))) {
        return kRateOutOfRange;
    }
    // At 3 bytes per sample, stereo allows up to about 715.8 million frames.
    if (uint64_t{3} * data.channels * static_cast<uint64_t>(data.length) > kLargestRiffBody) {
        return kWriteTooLarge;
    }
    return 0;
}

int writeWavHeader(ReplacingFile& file, const SampleDataView& data) {
    const uint32_t channels = static_cast<uint32_t>(data.channels);
    const uint32_t rate = static_cast<uint32_t>(data.sampleRate);
    // Fits in 32 bits because checkWavData bounded it. Example: 1000 stereo frames give 6000 bytes
    // and a RIFF size of 6036.
    const uint32_t dataBytes = channels * static_cast<uint32_t>(data.length) * 3;
    if (!file.write("RIFF", 4)) return kWriteRiffFailed;
    if (!writeLittle<uint32_t>(file, dataBytes + 36)) return kWriteRiffSizeFailed;
    if (!file.write("WAVE", 4)) return kWriteWaveFailed;
    if (!file.write("fmt ", 4)) return kWriteFmtIdFailed;
    if (!writeLittle<uint32_t>(file, 16)) return kWriteFmtSizeFailed;
    // The fields are format tag 1, the channels and the rate, then the byte rate (channels * rate
    // * 3, or 264,600 for stereo at 44,100 Hz), the block align (channels * 3) and 24 bits.
    const bool body = writeLittle<uint16_t>(file, 1) &&
                      writeLittle<uint16_t>(file, static_cast<uint16_t>(channels)) &&
                      writeLittle<uint32_t>(file, rate) &&
                      writeLittle<uint32_t>(file, channels * rate * 3) &&
                      writeLittle<uint16_t>(file, static_cast<uint16_t>(channels * 3)) &&
                      writeLittle<uint16_t>(file, 24);
    if (!body) return kWriteFmtBodyFailed;
    if (!file.write("data", 4)) return kWriteDataIdFailed;
    if (!writeLittle<uint32_t>(file, dataBytes)) return kWriteDataSizeFailed;
    return 0;
}

void put24(uint8_t*& out, float sample) {
    const uint32_t v = to24Bits(sample);
    out[0] = static_cast<uint8_t>(v);
    out[1] = static_cast<uint8_t>(v >> 8);
    out[2] = static_cast<uint8_t>(v >> 16);
    // The pointer is passed by reference and advanced, so consecutive calls pack samples back to
    // back.
    out += 3;
}

bool writeWavFrames(ReplacingFile& file, const SampleDataView& data) {
    const bool stereo = data.channels == 2;
    // One block of 4096 frames is reused for every write.
    std::vector<uint8_t> block(static_cast<size_t>(kBlockFrames) * data.channels * 3);
    for (int done = 0; done < data.length; done += kBlockFrames) {
        const int n = std::min(kBlockFrames, data.length - done);
        uint8_t* out = block.data();
        if (stereo) {
            for (int i = done; i < done + n; ++i) {
                put24(out, data.left[i]);
                put24(out, data.right[i]);
            }
        } else {
            for (int i = done; i < done + n; ++i) put24(out, data.left[i]);
        }
        // The byte count comes from how far out moved, so the shorter last block writes only its n
        // frames.
        if (!file.write(block.data(), static_cast<size_t>(out - block.data()))) return false;
    }
    return true;
}

// The data come before the channels, as for WAV: a zone that never held a
// sample has no channels either, and is answered as having no left data.
int checkD4TData(const SampleDataView& data) {
    // Same order of checks as checkWavData, with D4T's own codes.
    if (data.left == nullptr || data.length <= 0) return kNoMemoryLeft;
    if (data.channels != 1 && data.channels != 2) return kBadChannels;
    if (data.channels == 2 && data.right == nullptr) return kNoMemoryRight;
    if (!SampleFormat::rateInRange(static_cast<uint64_t>(std::max(data.sampleRate, 0)))) {
        return kRateOutOfRange;
    }
    // Four bytes per float sample, bounded by the format's data size limit.
    if (uint64_t{4} * data.channels * static_cast<uint64_t>(data.length) > d4t::kMaxDataBytes) {
        return kWriteTooLarge;
    }
    return 0;
}

void putDigits(uint8_t* out, uint64_t value, int count) {
    for (int i = count - 1; i >= 0; --i) {
        // Base-100 digits, most significant first; the first digit takes whatever remains.
        // Example: 44,100 in 3 digits gives the bytes 4, 41, 0.
        out[i] = static_cast<uint8_t>(i == 0 ? value : value % 100);
        value /= 100;
    }
}

bool writeFloats(ReplacingFile& file, const float* samples, int count) {
    // On a little-endian machine the floats are written as they lie in memory; otherwise each one
    // is written byte by byte in little-endian order.
    if constexpr (std::endian::native == std::endian::little) {
        return file.write(samples, static_cast<size_t>(count) * sizeof(float));
    } else {
        for (int i = 0; i < count; ++i) {
            if (!writeLittle<uint32_t>(file, std::bit_cast<uint32_t>(samples[i]))) return false;
        }
        return true;
    }
}

int finish(ReplacingFile& file, int frames) {
    // Success answers the frame count, so a positive result means the commit succeeded.
    return file.commit() ? frames : kWriteFinishFailed;
}

}  // namespace

int writeWav24(const char* path, const SampleDataView& data) {
    const int check = checkWavData(data);
    if (check != 0) return check;
    ReplacingFile file;
    // No file is opened until the data checks have passed.
    if (!openTarget(file, path)) return kCannotOpen;
    const int header = writeWavHeader(file, data);
    if (header != 0) return header;
    if (!writeWavFrames(file, data)) return kWriteSamplesFailed;
    return finish(file, data.length);
}

int writeD4T(const char* path, const SampleDataView& data) {
    const int check = checkD4TData(data);
    if (check != 0) return check;
    ReplacingFile file;
    if (!openTarget(file, path)) return kCannotOpen;
    // Zero-initialised, so header bytes not set below stay 0.
    uint8_t header[d4t::kHeaderBytes] = {};
    // The size digits hold the data bytes: 1000 mono frames give 4000, written in 4 digits as 0,
    // 0, 40, 0.
    putDigits(header + d4t::kSizeDigits, uint64_t{4} * data.channels * data.length, 4);
    header[d4t::kChannelsByte] = static_cast<uint8_t>(data.channels);
    putDigits(header + d4t::kRateDigits, static_cast<uint64_t>(data.sampleRate), 3);
    if (!file.write(header, sizeof header)) return kWriteD4THeaderFailed;
    // Channels are written one after the other, all left samples and then all right ones; && stops
    // at the first failed write.
    const bool samples = writeFloats(file, data.left, data.length) &&
                         (data.channels == 1 || writeFloats(file, data.right, data.length));
    if (!samples) return kWriteSamplesFailed;
    return finish(file, data.length);
}
