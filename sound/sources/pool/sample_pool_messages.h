// The payload messages the sample pool hands to the instrument through the
// engine's editor-data entry (index -1): what a set now holds after a load,
// and the folder in which the user found a missing sample. Each is built on
// the sender's stack and lives only for the call.
#pragma once

#include <cstdint>

#include "framework/base/data/psu_data.h"
#include "framework/base/files/path.h"

// A set's largest channel count, bit depth and sample rate and its longest
// zone, sent after every load started by a "Filename" change.
class InstrumentSamplesInfo_c final : public PSUData_i {
public:
    InstrumentSamplesInfo_c(int32_t setIndex, int32_t channelCount, int32_t bits, int32_t rate,
                            float seconds)
        : set(setIndex),
          channels(channelCount),
          bitDepth(bits),
          sampleRate(rate),
          lengthSeconds(seconds) {}

    int32_t set;
    int32_t channels;
    int32_t bitDepth;
    int32_t sampleRate;
    float lengthSeconds;
};

// The folder of a file the user chose in place of a missing sample, so that
// later searches for missing samples look there too.
class SearchPathInfo_c final : public PSUData_i {
public:
    explicit SearchPathInfo_c(const Tool::Disk::Path_c& path) : folder(path) {}

    Tool::Disk::Path_c folder;
};
