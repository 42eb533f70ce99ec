// The host side the probe answers with: one host callback shared by every
// plug-in instance the process loads, answering the requests a plug-in makes
// of a plain host with fixed, consistent values.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "platform/vst2/aeffect.h"
#include "platform/vst2/vst_time_info.h"

namespace tools {

constexpr const char* kProbeHostProduct = "Vintrel Probe Host";
constexpr const char* kProbeHostVendor = "Vintrel Tools";
constexpr int32_t kProbeHostVersion = 100;

// One MIDI message a plug-in sent back: status and two data bytes.
using SentMidi = std::array<uint8_t, 3>;

// What the host recorded for one instance, reached through AEffect::user.
// The counts are kept as the plug-in calls, automation from any of its
// threads and MIDI from its audio thread, so they are atomic; a reader sees
// every message below the count it read.
struct ProbeHostState {
    static constexpr int32_t kMidiKept = 256;

    bool askedForMidi = false;
    std::atomic<int32_t> automatedCount{0};
    // Gestures the editor began on a host parameter (audioMasterBeginEdit).
    std::atomic<int32_t> beganEdits{0};
    // MIDI events sent back (audioMasterProcessEvents); the first kMidiKept
    // are kept.
    std::atomic<int32_t> midiCount{0};
    std::array<SentMidi, kMidiKept> midiSent{};
    // The song position to answer; null: standing at 120 beats per minute.
    const vst2::VstTimeInfo* timeInfo = nullptr;

    // Back to nothing recorded; the time info is kept.
    void clearCounts() {
        askedForMidi = false;
        automatedCount.store(0);
        beganEdits.store(0);
        midiCount.store(0);
    }
};

intptr_t probeHostCallback(vst2::AEffect* effect, int32_t opcode, int32_t index, intptr_t value,
                           void* ptr, float opt);

}  // namespace tools
