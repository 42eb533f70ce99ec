// SynthCounts: the limits of a plug-in object's sizes.
#include "framework/engine/host/synth_counts.h"

bool SynthCounts::isValid() const {
    const int counts[] = {partProgramCount,   fxProgramCount,       hostProgramCount,
                          parameterTableSize, mappedParameterCount, parameterStride,
                          partCount,          voiceCount,           fxPartCount,
                          stereoOutputs,      monoOutputs};
    // A single negative count fails the whole check, whatever the other counts hold.
    for (int count : counts) {
        if (count < 0) {
            return false;
        }
    }
    return mappedParameterCount <= parameterTableSize && partCount < kPartLimit &&
           productName != nullptr && acceptedPluginIds != nullptr && versionText != nullptr;
}

int SynthCounts::hostParameterCount() const {
    if (!exposeParameters) {
        return 0;
    }
    // With fewer than two parts the host sees only the mapped entries. Otherwise it sees one block
    // of stride indices per part plus one more, less one: stride 100 and 4 parts give 100 * 5 - 1
    // = 499.
    if (partCount < 2) {
        return mappedParameterCount;
    }
    return parameterStride * (partCount + 1) - 1;
}
