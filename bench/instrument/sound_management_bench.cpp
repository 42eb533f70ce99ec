// The instrument's sound management at its largest: a linked edit repeated
// over the 384 slices of one group, the pad map moving all 48 pads, and all
// 435 sounds refreshed and given their program hooks again (ms each).
// Settings live in a private temporary folder, with no content root.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <memory>
#include <string>

#include "bench/support/private_settings.h"
#include "framework/engine/params/epas.h"
#include "framework/engine/settings/syn_glo_ins.h"
#include "instrument/vintrel.h"
#include "instrument/voices/vintrel_tone.h"
#include "platform/vst2/owned_effect.h"

namespace {

const bench::PrivateSettings kSettings("vintrel-sound-management-bench");

constexpr int kEditBlockLength = 80;  // the pads' edit block; the slices' follows
constexpr int kEnvelopeTime = 2;

vst2::OwnedEffect<Vintrel_c> openedInstrument() {
    vst2::OwnedEffect<Vintrel_c> instance = vst2::ownEffect(createVintrel(nullptr, 8, 8));
    instance->open();
    instance->setSampleRate(44100.0f);
    return instance;
}

// The slices' edit-block id of the amplitude envelope's first time.
int sliceTimeId(Vintrel_c& instance) {
    Part_c* envelope = &instance.soundVoice(0)->ampEnvelope();
    for (int id = 0; id < kEditBlockLength; ++id) {
        const EPAS_c& entry = instance.parameterTable()[id];
        if (entry.owner == envelope && entry.parameterId == kEnvelopeTime)
            return id + kEditBlockLength;
    }
    return -1;
}

void BM_GroupEditOver384Slices(benchmark::State& state) {
    vst2::OwnedEffect<Vintrel_c> instance = openedInstrument();
    for (int n = Vintrel_c::kFirstSliceSound; n < Vintrel_c::kSoundCount; ++n)
        instance->soundSettings().setValue(n, VintrelGloIns_c::kGroupId, 1);
    const int id = sliceTimeId(*instance);
    float delta = 0.01f;
    for (auto _ : state) {
        instance->applyGroupDelta(id, Vintrel_c::kFirstSliceSound, delta);
        delta = -delta;
    }
}

// Map 0 gives each pad the key of the pad after it, so every sound moves.
void BM_ApplyPadMapWith48Moves(benchmark::State& state) {
    vst2::OwnedEffect<Vintrel_c> instance = openedInstrument();
    PadMapper_c& mapper = instance->padMapper();
    for (int p = 0; p < Vintrel_c::kPadCount; ++p) {
        mapper.setValue(0, PadMapper_c::keyParameter(p, 0), 35 + (p + 1) % Vintrel_c::kPadCount);
        instance->soundSettings().setValue(p, VintrelGloIns_c::kGeneratorType, 1 + p % 11);
    }
    mapper.setValue(0, PadMapper_c::kActiveMap, 0);
    for (auto _ : state) {
        state.PauseTiming();
        for (int p = 0; p < Vintrel_c::kPadCount; ++p)
            instance->partSettings().setValue(p, SynGloIns_c::kTrigger, 35 + p);
        state.ResumeTiming();
        instance->applyPadMap();
    }
}

void BM_RefreshAll435Sounds(benchmark::State& state) {
    vst2::OwnedEffect<Vintrel_c> instance = openedInstrument();
    for (auto _ : state) {
        for (int n = 0; n < Vintrel_c::kSoundCount; ++n) {
            instance->refreshPart(n);
            instance->partProgramChanged(n);
            instance->updateSoundInfo(n);
        }
    }
}

BENCHMARK(BM_GroupEditOver384Slices)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ApplyPadMapWith48Moves)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefreshAll435Sounds)->Unit(benchmark::kMillisecond);

}  // namespace
