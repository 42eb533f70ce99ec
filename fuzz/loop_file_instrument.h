// The opened instrument that the loop-file target reads into and its seed
// program saves from, with its settings kept in the run's own folder.
#pragma once

#include <memory>

#include "fuzz/private_settings.h"
#include "instrument/vintrel.h"
#include "platform/vst2/aeffect.h"
#include "platform/vst2/owned_effect.h"

namespace fuzzing {

inline intptr_t silentHost(vst2::AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
    return opcode == vst2::audioMasterVersion ? vst2::kVstVersion : 0;
}

inline Vintrel_c& loopFileInstrument() {
    static vst2::OwnedEffect<Vintrel_c> instrument = [] {
        keepSettingsPrivate();
        auto made = vst2::ownEffect(createVintrel(&silentHost, 8, 8));
        made->open();
        made->setSampleRate(44100.0f);
        made->setBlockSize(256);
        made->resume();
        return made;
    }();
    return *instrument;
}

}  // namespace fuzzing
