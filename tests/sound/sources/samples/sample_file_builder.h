// Test support: sample files built byte by byte in code. Each builder takes the
// values a test cares about and fills the rest with plain defaults, so that a
// test states exactly which field of a file it is about.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace sample_fixtures {

inline void putLittle(std::string& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>(value >> (8 * i));
}
inline void putBig(std::string& out, uint64_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>(value >> (8 * i));
}
inline std::string little(uint64_t value, int bytes) {
    std::string out;
    putLittle(out, value, bytes);
    return out;
}
inline std::string big(uint64_t value, int bytes) {
    std::string out;
    putBig(out, value, bytes);
    return out;
}
inline std::string bytes(std::initializer_list<int> values) {
    std::string out;
    for (const int v : values) out += static_cast<char>(v);
    return out;
}

// ---- WAV ----

// A RIFF chunk: id, little-endian size, body, the pad byte of an odd size
// (left out with pad false, as some writers do at the end of a file).
inline std::string riffChunk(const std::string& id, const std::string& body, bool pad = true) {
    std::string out = id + little(body.size(), 4) + body;
    if (pad && body.size() % 2 == 1) out += '\0';
    return out;
}

struct WavFormat {
    uint16_t tag = 1;
    uint16_t channels = 1;
    uint32_t rate = 44100;
    uint16_t bits = 16;
};

inline std::string fmtChunk(const WavFormat& f) {
    const uint32_t align = f.channels * f.bits / 8;
    return riffChunk("fmt ", little(f.tag, 2) + little(f.channels, 2) + little(f.rate, 4) +
                                 little(f.rate * align, 4) + little(align, 2) + little(f.bits, 2));
}

// An extensible "fmt " (tag 0xFFFE) whose sub-format leads with `subFormat`;
// `tail` the rest of the sub-format, the standard one unless given.
inline std::string extensibleFmtChunk(const WavFormat& f, uint16_t subFormat,
                                      const std::string& tail = bytes({0x00, 0x00, 0x10, 0x00, 0x80,
                                                                       0x00, 0x00, 0xAA, 0x00, 0x38,
                                                                       0x9B, 0x71})) {
    const uint32_t align = f.channels * f.bits / 8;
    return riffChunk("fmt ", little(0xFFFE, 2) + little(f.channels, 2) + little(f.rate, 4) +
                                 little(f.rate * align, 4) + little(align, 2) + little(f.bits, 2) +
                                 little(22, 2) + little(f.bits, 2) +
                                 little(f.channels == 2 ? 3 : 4, 4) + little(subFormat, 4) + tail);
}

inline std::string wavFile(std::initializer_list<std::string> chunks) {
    std::string body = "WAVE";
    for (const auto& chunk : chunks) body += chunk;
    return "RIFF" + little(body.size(), 4) + body;
}

// Samples as little-endian integers of `bytes` bytes each.
inline std::string pcm(std::initializer_list<int64_t> samples, int bytes) {
    std::string out;
    for (const int64_t s : samples) putLittle(out, static_cast<uint64_t>(s), bytes);
    return out;
}

// A "smpl" chunk with `loops` loops, the first from start to end.
inline std::string smplChunk(uint32_t loops, uint32_t start, uint32_t end) {
    std::string body(28, '\0');
    body += little(loops, 4) + little(0, 4);
    for (uint32_t i = 0; i < loops; ++i) {
        body += little(0, 4) + little(0, 4) + little(start, 4) + little(end, 4) + little(0, 8);
    }
    return riffChunk("smpl", body);
}

// A mono 16-bit WAV of the given samples.
inline std::string wav16(std::initializer_list<int64_t> samples, uint32_t rate = 44100) {
    return wavFile({fmtChunk({1, 1, rate, 16}), riffChunk("data", pcm(samples, 2))});
}

// A 16-bit WAV of one or two channels (interleaved samples).
inline std::string wavOf(const std::vector<int16_t>& samples, uint16_t channels = 1,
                         uint32_t rate = 44100) {
    std::string data;
    data.reserve(2 * samples.size());
    for (const int16_t s : samples) putLittle(data, static_cast<uint16_t>(s), 2);
    return wavFile({fmtChunk({1, channels, rate, 16}), riffChunk("data", data)});
}

// ---- AIFF ----

inline std::string aiffChunk(const std::string& id, const std::string& body, bool pad = true) {
    std::string out = id + big(body.size(), 4) + body;
    if (pad && body.size() % 2 == 1) out += '\0';
    return out;
}

// The 80-bit extended form of a whole rate.
inline std::string extendedRate(uint32_t rate) {
    int top = 31;
    while (top > 0 && !(rate >> top & 1)) --top;
    const uint64_t mantissa = static_cast<uint64_t>(rate) << (63 - top);
    return big(rate == 0 ? 0 : 16383 + top, 2) + big(mantissa, 8);
}

// "COMM": channels, frames, sample size, the 10 rate bytes as stored and, for
// AIFC, a compression type (none when empty).
inline std::string commChunk(uint16_t channels, uint32_t frames, uint16_t bits,
                             const std::string& rate = extendedRate(44100),
                             const std::string& compression = "") {
    std::string body = big(channels, 2) + big(frames, 4) + big(bits, 2) + rate;
    if (!compression.empty()) body += compression + big(0, 2);  // empty name
    return aiffChunk("COMM", body);
}

inline std::string ssndChunk(const std::string& samples, uint32_t offset = 0) {
    return aiffChunk("SSND", big(offset, 4) + big(0, 4) + std::string(offset, '\0') + samples);
}

inline std::string aiffFile(const std::string& formType,
                            std::initializer_list<std::string> chunks) {
    std::string body = formType;
    for (const auto& chunk : chunks) body += chunk;
    return "FORM" + big(body.size(), 4) + body;
}

// "INST" with a sustain loop of the given play mode between two marker ids.
inline std::string instChunk(uint16_t playMode, uint16_t begin, uint16_t end) {
    return aiffChunk("INST", std::string(8, '\0') + big(playMode, 2) + big(begin, 2) + big(end, 2) +
                                 std::string(6, '\0'));
}

struct Marker {
    uint16_t id;
    int32_t position;
    std::string name;
};

inline std::string markChunk(std::initializer_list<Marker> markers) {
    std::string body = big(markers.size(), 2);
    for (const auto& m : markers) {
        body += big(m.id, 2) + big(static_cast<uint32_t>(m.position), 4);
        body += static_cast<char>(m.name.size()) + m.name;
        if ((m.name.size() + 1) % 2 == 1) body += '\0';
    }
    return aiffChunk("MARK", body);
}

// ---- D4T ----

inline std::string floatsLittle(const std::vector<float>& values) {
    std::string out;
    for (const float v : values) {
        uint32_t bits = 0;
        std::memcpy(&bits, &v, 4);
        putLittle(out, bits, 4);
    }
    return out;
}

// A D4T header of raw digits, then the samples.
inline std::string d4tFile(std::initializer_list<int> sizeDigits, int channels,
                           std::initializer_list<int> rateDigits, const std::string& samples) {
    std::string out(8, '\0');
    out += bytes(sizeDigits);
    out += static_cast<char>(channels);
    out += bytes(rateDigits);
    out += std::string(24, '\0');
    return out + samples;
}

}  // namespace sample_fixtures
