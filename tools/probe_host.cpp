// The probe host's callback: fixed answers to a plug-in's requests.
#include "tools/probe_host.h"

#include <cstring>
#include <string_view>

#include "platform/vst2/host_text.h"
#include "platform/vst2/vst_events.h"
#include "platform/vst2/vst_time_info.h"

namespace tools {

namespace {

ProbeHostState* stateOf(vst2::AEffect* effect) {
    return effect != nullptr ? static_cast<ProbeHostState*>(effect->user) : nullptr;
}

intptr_t answerCanDo(const char* text) {
    if (text == nullptr) {
        return 0;
    }
    const std::string_view query(text);
    if (query == "sendVstEvents" || query == "sendVstMidiEvent" || query == "receiveVstEvents" ||
        query == "receiveVstMidiEvent") {
        return 1;
    }
    return -1;  // no idle calls are supplied, so the plug-in runs its own
}

// The time info handed out stays valid while the plug-in renders its block;
// a plain host that does not play answers a steady 120 beats per minute.
vst2::VstTimeInfo* timeInfo() {
    thread_local vst2::VstTimeInfo info;
    info = {};
    info.sampleRate = 44100.0;
    info.tempo = 120.0;
    info.timeSigNumerator = 4;
    info.timeSigDenominator = 4;
    info.flags = vst2::kVstTempoValid | vst2::kVstTimeSigValid | vst2::kVstPpqPosValid;
    return &info;
}

// Every event of the block is counted; the bytes of MIDI events are kept
// while there is room. Runs on the plug-in's audio thread: no allocation.
void recordSentEvents(ProbeHostState& state, const vst2::VstEvents* events) {
    if (events == nullptr || events->numEvents <= 0) return;
    // The list runs past the two slots the struct declares.
    const vst2::VstEvent* const* list = events->events;
    for (int32_t i = 0; i < events->numEvents; ++i) {
        const vst2::VstEvent* event = list[i];
        if (event == nullptr || event->type != vst2::kVstMidiType) continue;
        const auto* midi = reinterpret_cast<const vst2::VstMidiEvent*>(event);
        const int32_t n = state.midiCount.load(std::memory_order_relaxed);
        if (n < ProbeHostState::kMidiKept) {
            for (int b = 0; b < 3; ++b)
                state.midiSent[size_t(n)][size_t(b)] = uint8_t(midi->midiData[b]);
        }
        state.midiCount.store(n + 1, std::memory_order_release);
    }
}

}  // namespace

intptr_t probeHostCallback(vst2::AEffect* effect, int32_t opcode, int32_t /*index*/,
                           intptr_t /*value*/, void* ptr, float /*opt*/) {
    switch (opcode) {
        case vst2::audioMasterVersion:
            return vst2::kVstVersion;
        case vst2::audioMasterGetProductString:
            return vst2::copyText(static_cast<char*>(ptr), vst2::kVstMaxProductStrLen,
                                  kProbeHostProduct)
                       ? 1
                       : 0;
        case vst2::audioMasterGetVendorString:
            return vst2::copyText(static_cast<char*>(ptr), vst2::kVstMaxVendorStrLen,
                                  kProbeHostVendor)
                       ? 1
                       : 0;
        case vst2::audioMasterGetVendorVersion:
            return kProbeHostVersion;
        case vst2::audioMasterCanDo:
            return answerCanDo(static_cast<const char*>(ptr));
        case vst2::audioMasterPinConnected:
            return 0;  // every pin is connected
        case vst2::audioMasterGetTime:
            if (const ProbeHostState* state = stateOf(effect); state && state->timeInfo) {
                return reinterpret_cast<intptr_t>(state->timeInfo);
            }
            return reinterpret_cast<intptr_t>(timeInfo());
        case vst2::audioMasterProcessEvents:
            if (ProbeHostState* state = stateOf(effect)) {
                recordSentEvents(*state, static_cast<const vst2::VstEvents*>(ptr));
            }
            return 1;
        case vst2::audioMasterGetSampleRate:
            return 44100;
        case vst2::audioMasterGetBlockSize:
            return 256;
        case vst2::audioMasterWantMidi:
            if (ProbeHostState* state = stateOf(effect)) state->askedForMidi = true;
            return 1;
        case vst2::audioMasterAutomate:
            if (ProbeHostState* state = stateOf(effect)) state->automatedCount.fetch_add(1);
            return 1;
        case vst2::audioMasterBeginEdit:
            if (ProbeHostState* state = stateOf(effect)) state->beganEdits.fetch_add(1);
            return 1;
        default:
            return 0;
    }
}

}  // namespace tools
