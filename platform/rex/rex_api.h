// The REX library's binary interface as the sample pool calls it: the records
// its information calls fill, the five entry points with their argument
// order, and the results the loader and the library answer. The library is an
// outside component loaded at run time; only these names and layouts are
// relied on, and a result of kRexOk from any entry point means success.
#pragma once

#include <cstdint>

extern "C" {

// An open REX file inside the library; the caller only passes it back.
typedef struct RexDocument* RexHandle;

// What REXGetInfo fills: nine signed 32-bit integers, 36 bytes.
struct RexInfo {
    int32_t channels;
    int32_t sampleRate;  // Hz
    int32_t sliceCount;
    int32_t tempo;  // thousandths of a beat per minute
    int32_t unused[4];
    int32_t bitDepth;
};

// What REXGetSliceInfo fills: 8 bytes.
struct RexSliceInfo {
    int32_t unused;
    int32_t length;  // frames
};

// Progress while a file is opened: percent done; answers kRexOk to go on.
typedef int (*RexCreateProgress)(int32_t percent, void* userData);

typedef int (*RexCreateFn)(RexHandle* handle, const char* bytes, int32_t byteCount,
                           RexCreateProgress progress, void* userData);
typedef int (*RexGetInfoFn)(RexHandle handle, int32_t infoSize, RexInfo* info);
typedef int (*RexGetSliceInfoFn)(RexHandle handle, int32_t slice, int32_t infoSize,
                                 RexSliceInfo* info);
// Renders one slice of `frames` frames into outputs[0] (left) and, for two
// channels, outputs[1] (right).
typedef int (*RexRenderSliceFn)(RexHandle handle, int32_t slice, int32_t frames, float* outputs[2]);
// Closes the file and clears the handle.
typedef void (*RexDeleteFn)(RexHandle* handle);

}  // extern "C"

static_assert(sizeof(RexInfo) == 36, "the library fills exactly 36 bytes");
static_assert(sizeof(RexSliceInfo) == 8, "the library fills exactly 8 bytes");

namespace vintrel::rex {

// The exported names of the five entry points.
inline constexpr const char* kCreateName = "REXCreate";
inline constexpr const char* kGetInfoName = "REXGetInfo";
inline constexpr const char* kGetSliceInfoName = "REXGetSliceInfo";
inline constexpr const char* kRenderSliceName = "REXRenderSlice";
inline constexpr const char* kDeleteName = "REXDelete";

// The five entry points of a loaded library.
struct RexEntryPoints {
    RexCreateFn create = nullptr;
    RexGetInfoFn getInfo = nullptr;
    RexGetSliceInfoFn getSliceInfo = nullptr;
    RexRenderSliceFn renderSlice = nullptr;
    RexDeleteFn destroy = nullptr;

    bool complete() const { return create && getInfo && getSliceInfo && renderSlice && destroy; }
};

// Results of the entry points and of loading the library. The failure codes
// are the ones the instrument tells the user about; 201 fails without a box.
inline constexpr int kRexOk = 1;
inline constexpr int kRexNoMemory = 100;
inline constexpr int kRexLoadFailed = 101;
inline constexpr int kRexTooOld = 102;
inline constexpr int kRexNotFound = 103;
inline constexpr int kRexTooNew = 104;
inline constexpr int kRexOutOfMemory = 105;
inline constexpr int kRexUnsupportedSystem = 109;
inline constexpr int kRexQuietFailure = 201;
// No library is configured: REX is simply unavailable and nothing is reported.
inline constexpr int kRexNotConfigured = 0;
// The process-wide use count's lock could not be had in time.
inline constexpr int kRexShareBusy = -1;

}  // namespace vintrel::rex
