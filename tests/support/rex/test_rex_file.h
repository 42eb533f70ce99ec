// The file format of our own test REX library, and a builder for it. A test
// file says exactly what each of the library's five entry points answers:
// the result of the create and information calls, the information record,
// and per slice its record, the results of its information and render calls
// and the value its render writes (left +value, right -value). So tests,
// benchmarks and the fuzz target can make the library succeed or fail on
// demand at any step.
//
// Layout, little-endian:
//   "TREX"; int32 create result; int32 info result; the 9 int32 of RexInfo;
//   int32 record count; per record: int32 unused, int32 length,
//   int32 slice-info result, int32 render result, float32 value;
//   optionally int32 answered slices: the library then answers for slices
//   past the records as for the last record, up to that count (so a small
//   file can stand for a library that reports any number of slices).
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/rex/rex_api.h"

namespace test_rex {

inline constexpr char kMagic[4] = {'T', 'R', 'E', 'X'};
inline constexpr size_t kHeaderBytes = 4 + 4 + 4 + 36 + 4;
inline constexpr size_t kRecordBytes = 20;
// What the library answers for a call that fails on its own account.
inline constexpr int kLibraryError = 2;

struct Slice {
    int32_t length = 0;
    float value = 0.0f;
    int32_t infoResult = vintrel::rex::kRexOk;
    int32_t renderResult = vintrel::rex::kRexOk;
    int32_t unused = 0;
};

struct File {
    int32_t createResult = vintrel::rex::kRexOk;
    int32_t infoResult = vintrel::rex::kRexOk;
    RexInfo info{2, 44100, 0, 120000, {0, 0, 0, 0}, 24};
    std::vector<Slice> slices;

    // The information record's slice count follows the slices unless set.
    bool keepSliceCount = false;
    // Slices the library answers for, repeating the last record past the
    // records; -1 (no such field in the file): only the records.
    int32_t answeredSlices = -1;
};

inline void put(std::string& out, const void* value, size_t size) {
    out.append(static_cast<const char*>(value), size);
}
inline void putInt(std::string& out, int32_t value) {
    const uint32_t v = static_cast<uint32_t>(value);
    const char bytes[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    out.append(bytes, 4);
}
inline void putFloat(std::string& out, float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    putInt(out, static_cast<int32_t>(bits));
}

inline std::string build(const File& file) {
    std::string out;
    put(out, kMagic, 4);
    putInt(out, file.createResult);
    putInt(out, file.infoResult);
    RexInfo info = file.info;
    if (!file.keepSliceCount) info.sliceCount = static_cast<int32_t>(file.slices.size());
    const int32_t fields[9] = {info.channels,  info.sampleRate, info.sliceCount,
                               info.tempo,     info.unused[0],  info.unused[1],
                               info.unused[2], info.unused[3],  info.bitDepth};
    for (int32_t field : fields) putInt(out, field);
    putInt(out, static_cast<int32_t>(file.slices.size()));
    for (const Slice& slice : file.slices) {
        putInt(out, slice.unused);
        putInt(out, slice.length);
        putInt(out, slice.infoResult);
        putInt(out, slice.renderResult);
        putFloat(out, slice.value);
    }
    if (file.answeredSlices >= 0) putInt(out, file.answeredSlices);
    return out;
}

// A plain loop: `lengths` frames per slice, slice i rendering (i + 1) / 100.
inline File loop(const std::vector<int32_t>& lengths, int channels = 2, int rate = 44100,
                 int tempoMilliBpm = 120000) {
    File file;
    file.info.channels = channels;
    file.info.sampleRate = rate;
    file.info.tempo = tempoMilliBpm;
    for (size_t i = 0; i < lengths.size(); ++i) {
        file.slices.push_back({lengths[i], static_cast<float>(i + 1) / 100.0f});
    }
    return file;
}

}  // namespace test_rex
