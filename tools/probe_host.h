// The host side the probe answers with: one host callback shared by every
// plug-in instance the process loads, answering the requests a plug-in makes
// of a plain host with fixed, consistent values.
#pragma once

#include <cstdint>

#include "platform/vst2/aeffect.h"
#include "platform/vst2/vst_time_info.h"

namespace tools {

constexpr const char* kProbeHostProduct = "Vintrel Probe Host";
constexpr const char* kProbeHostVendor = "Vintrel Tools";
constexpr int32_t kProbeHostVersion = 100;

// What the host recorded for one instance, reached through AEffect::user.
struct ProbeHostState {
    bool askedForMidi = false;
    int32_t automatedCount = 0;
    // The song position to answer; null: standing at 120 beats per minute.
    const vst2::VstTimeInfo* timeInfo = nullptr;
};

intptr_t probeHostCallback(vst2::AEffect* effect, int32_t opcode, int32_t index, intptr_t value,
                           void* ptr, float opt);

}  // namespace tools
