// Vintrel_c: the instrument's sizes, identity and open.
#include "instrument/vintrel.h"

namespace {

constexpr const char* kProductName = "KQV";
constexpr const char* kAcceptedPluginIds = "Kv4q,Zt8p";
constexpr const char* kVersionText = "5.1.5";

}  // namespace

SynthCounts Vintrel_c::countsFor(int stereoOutputs, int monoOutputs) {
    SynthCounts counts;
    counts.partProgramCount = kSoundCount;
    counts.fxProgramCount = kSendUnitCount;
    counts.hostProgramCount = kHostProgramCount;
    counts.parameterTableSize = kParameterTableSize;
    counts.mappedParameterCount = kNamedParameterCount;
    counts.parameterStride = kParameterStride;
    counts.partCount = kSoundCount;
    counts.voiceCount = kVoiceCount;
    counts.fxPartCount = kSendUnitCount;
    counts.stereoOutputs = stereoOutputs;
    counts.monoOutputs = monoOutputs;
    counts.productName = kProductName;
    counts.acceptedPluginIds = kAcceptedPluginIds;
    counts.versionText = kVersionText;
    counts.exposeParameters = false;
    return counts;
}

Vintrel_c::Vintrel_c(vst2::HostCallback host, int stereoOutputs, int monoOutputs)
    : Synth(host, countsFor(stereoOutputs, monoOutputs)) {
    setUniqueID(kUniqueId);
    setFixedProgramSlots(true);
}

Vintrel_c::~Vintrel_c() {
    close();
}

void Vintrel_c::open() {
    if (allocated()) {
        return;
    }
    Synth::open();
    setAllocated(isAllocated());
}

std::unique_ptr<Vintrel_c> createVintrel(vst2::HostCallback host, int stereoOutputs,
                                         int monoOutputs) {
    return std::make_unique<Vintrel_c>(host, stereoOutputs, monoOutputs);
}
