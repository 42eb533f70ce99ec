// A drum synthesiser bound as its voice binds it: the instrument's wavetable
// bank and per-sound noise state, the voice's two envelopes, its noise filter
// and the two scratch buses, the pitch array, then the engine's registration
// (parameters, tuning, rate). Notes start as the voice starts them.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "framework/engine/modulation/env_dad.h"
#include "sound/processors/voice/filter_xm.h"
#include "sound/sources/drums/drum_test_support.h"
#include "sound/sources/drumsynth/drum_synth_sound_tables.h"
#include "sound/sources/drumsynth/gen_drum_synth.h"
#include "sound/sources/wavetables/wave_rom3m.h"

namespace drum_synth_test {

constexpr int kPrograms = 4;

class SynthRig {
public:
    explicit SynthRig(float rate = drum_test::kRate) : bank(kPrograms) {
        bank.defineParameters(&bankSet, kPrograms);
        bank.setSampleRate(rate);
        bank.prepare(true);
        synth.bindVoice(&engine, &bank, &oscillatorEnvelope, &noiseEnvelope, &filter, &filterIn.bus,
                        &filterOut.bus, pitch.data(), &sounds);
        synth.defineParameters(&synthSet, kPrograms);
        synth.attachSynth(&engine, &tuning);
        oscillatorEnvelope.defineParameters(&oscillatorSet, kPrograms);
        noiseEnvelope.defineParameters(&noiseSet, kPrograms);
        filter.defineParameters(&filterSet, kPrograms);
        for (Part_c* p :
             std::initializer_list<Part_c*>{&oscillatorEnvelope, &noiseEnvelope, &filter, &synth}) {
            p->setSampleRate(rate);
        }
        synth.setOutputBuses(&out.bus, nullptr);
        for (int s = 0; s < kPrograms; ++s) {
            synth.adjustEnvelopeParameters(s);
            synth.parameterChanged(s, -1);
        }
    }

    // A change as the parameter interface makes it: the generator hears of it.
    void setValue(int param, int v, int slot = 0) { synth.setValue(slot, param, v); }

    // The voice's note start: the generator, then its envelopes and filter.
    void start(int key = 60, int velocity = 100, bool keepState = false) {
        const Note_c n(key, velocity);
        synth.beginNote(0, n, keepState);
        oscillatorEnvelope.noteOn(0, n, keepState, keepState);
        noiseEnvelope.noteOn(0, n, keepState, keepState);
        filter.beginNote(0, n, keepState);
        synth.modulate();
    }
    std::vector<float> block(int frames = drum_test::kBlock) {
        out.start(frames);
        finished = synth.render(frames);
        return out.added(0, frames);
    }
    // One block without looking at it (nothing here allocates).
    void run(int frames) {
        out.start(frames);
        finished = synth.render(frames);
    }
    void advance(int frames) {
        for (; frames > 0; frames -= drum_test::kCapacity) {
            block(std::min(frames, drum_test::kCapacity));
        }
    }

    FakePartEngine engine;
    EqualTable tuning;
    ParaSet_c* bankSet = nullptr;
    WaveROM3M_c bank;
    DrumSynthSoundTables sounds;
    EnvDAD_c oscillatorEnvelope;
    EnvDAD_c noiseEnvelope;
    FilterXM_c filter;
    ParaSet_c* synthSet = nullptr;
    ParaSet_c* oscillatorSet = nullptr;
    ParaSet_c* noiseSet = nullptr;
    ParaSet_c* filterSet = nullptr;
    processor_test::TestBus filterIn{"DS FilBuf", 1};
    processor_test::TestBus filterOut{"DS OutBuf", 1};
    processor_test::TestBus out{"GenBuf", 1, drum_test::kCapacity};
    std::vector<float> pitch = std::vector<float>(drum_test::kCapacity / 8, 0.0f);
    GenDrumSynth_c synth;
    bool finished = false;
};

}  // namespace drum_synth_test
