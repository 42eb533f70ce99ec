// Vintrel_c: the instrument's plug-in object. It fixes the engine's sizes for
// one output configuration (435 sounds, 21 send units, 64 voices, the build's
// outputs), its VST unique id and its texts, and opens the engine.
#pragma once

#include <memory>

#include "framework/engine/host/synth.h"
#include "platform/vst2/aeffect.h"

class Vintrel_c : public Synth {
public:
    static constexpr int32_t kUniqueId = vst2::fourCC('K', 'v', '4', 'q');
    static constexpr int kSoundCount = 435;
    static constexpr int kSendUnitCount = 21;
    static constexpr int kHostProgramCount = 128;
    static constexpr int kParameterTableSize = 5576;
    static constexpr int kNamedParameterCount = 4490;
    static constexpr int kParameterStride = 5600;
    static constexpr int kVoiceCount = 64;

    // The engine configuration for a build with these outputs.
    static SynthCounts countsFor(int stereoOutputs, int monoOutputs);

    Vintrel_c(vst2::HostCallback host, int stereoOutputs, int monoOutputs);
    // Closes first, so that the idle timer never calls into a half-destroyed
    // instrument.
    ~Vintrel_c() override;

    void open() override;
    void onResume() override {}
    // The output buses that take the host's buffers come with the audio graph.
    void bindOutputBuses() override {}
};

// The plug-in factory: the instrument for a host callback and an output
// configuration, as the library's entry points hand it to the host.
std::unique_ptr<Vintrel_c> createVintrel(vst2::HostCallback host, int stereoOutputs,
                                         int monoOutputs);
