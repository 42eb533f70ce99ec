// The scripted host of the engine's tests.
#include "framework/engine/host/synth_test_support.h"

#include <algorithm>
#include <array>

#include "framework/base/parts/part.h"
#include "platform/vst2/host_text.h"

namespace synth_test {

namespace {

// The host the callback answers from; useHost sets it from a fixture's SetUp and clears it in
// TearDown.
ScriptedHost* gHost = nullptr;

// Records at most the first two events of a list and skips null or non-MIDI entries. It returns 1
// for any non-null list, even an empty one, and 0 for a null one. midiEventBytes is overwritten by
// each recorded event, so it holds the byteSize of the last one.
intptr_t recordMidi(const vst2::VstEvents* events) {
    if (events == nullptr) return 0;
    for (int32_t i = 0; i < events->numEvents && i < 2; ++i) {
        const auto* midi = reinterpret_cast<const vst2::VstMidiEvent*>(events->events[i]);
        if (midi == nullptr || midi->type != vst2::kVstMidiType) continue;
        std::array<uint8_t, 4> bytes;
        // The cast keeps status bytes such as 0x90 at their unsigned value.
        for (int b = 0; b < 4; ++b) bytes[b] = static_cast<uint8_t>(midi->midiData[b]);
        gHost->midiSent.push_back(bytes);
        gHost->midiEventBytes = midi->byteSize;
    }
    return 1;
}

}  // namespace

void useHost(ScriptedHost* host) {
    gHost = host;
}

intptr_t scriptedHostCallback(vst2::AEffect* effect, int32_t opcode, int32_t index, intptr_t,
                              void* ptr, float) {
    // With no host installed, every opcode, including the version query, answers 0.
    if (gHost == nullptr) {
        return 0;
    }
    switch (opcode) {
        case vst2::audioMasterVersion:
            return vst2::kVstVersion;
        case vst2::audioMasterGetProductString:
            return vst2::copyText(static_cast<char*>(ptr), 64, gHost->product.c_str());
        case vst2::audioMasterGetVendorString:
            return vst2::copyText(static_cast<char*>(ptr), 64, gHost->vendor.c_str());
        case vst2::audioMasterGetVendorVersion:
            return gHost->vendorVersion;
        case vst2::audioMasterCanDo:
            // The capability string in ptr is not inspected: every canDo answers 1 when
            // suppliesIdle is set and -1 otherwise.
            return gHost->suppliesIdle ? 1 : -1;
        case vst2::audioMasterWantMidi:
            ++gHost->wantMidiCalls;
            return 1;
        case vst2::audioMasterPinConnected:
            gHost->pinQueries.push_back(index);
            // Each query is recorded in order. A pin is reported unconnected (1) when every pin
            // is, or when it is listed.
            return gHost->allPinsUnconnected || gHost->unconnectedPins.count(index) > 0 ? 1 : 0;
        case vst2::audioMasterProcessEvents:
            return recordMidi(static_cast<const vst2::VstEvents*>(ptr));
        case vst2::audioMasterUpdateDisplay:
            ++gHost->displayUpdates;
            return 1;
        case vst2::audioMasterGetTime:
            // The time info pointer is passed back as an integer, so a null timeInfo answers 0.
            return reinterpret_cast<intptr_t>(gHost->timeInfo);
        default:
            // Any opcode not handled above answers 0 and, when an effect is given, records its
            // numOutputs at that call.
            if (effect != nullptr) gHost->numOutputsAtLastChange = effect->numOutputs;
            return 0;
    }
}

SynthCounts instrumentCounts() {
    SynthCounts counts;
    counts.partProgramCount = 435;
    counts.fxProgramCount = 21;
    counts.hostProgramCount = 128;
    counts.parameterTableSize = 5576;
    counts.mappedParameterCount = 4490;
    counts.parameterStride = 5600;
    counts.partCount = 435;
    counts.voiceCount = 64;
    counts.fxPartCount = 21;
    counts.stereoOutputs = 8;
    counts.monoOutputs = 8;
    counts.productName = "KQV";
    counts.acceptedPluginIds = "Kv4q,Zt8p";
    counts.versionText = "5.1.5";
    return counts;
}

// One Instrument_c per part slot is owned by parts_, with its raw pointer placed in the synth's
// slot. The slot vectors are indexed, not grown, so they must already be partCount and fxPartCount
// long, as after open. Outputs are negotiated only after every slot is filled.
ReadyParts::ReadyParts(TestSynth& synth)
    : synth_(synth), fxParts_(std::make_unique<FxSend_c[]>(synth.counts().fxPartCount)) {
    for (int i = 0; i < synth.counts().partCount; ++i) {
        parts_.push_back(std::make_unique<Instrument_c>(2));
        synth.parts()[i] = parts_.back().get();
    }
    for (int i = 0; i < synth.counts().fxPartCount; ++i) synth.fxParts()[i] = &fxParts_[i];
    synth.negotiateOutputs();
}

ReadyParts::~ReadyParts() {
    // The slots are cleared before parts_ and fxParts_ free their objects, so the synth keeps no
    // pointer to a freed part.
    std::fill(synth_.parts().begin(), synth_.parts().end(), nullptr);
    std::fill(synth_.fxParts().begin(), synth_.fxParts().end(), nullptr);
}

}  // namespace synth_test
