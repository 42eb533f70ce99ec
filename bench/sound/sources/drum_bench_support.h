// Shared pieces of the drum voice benchmarks: an engine that asks nothing of
// the parts, the engine's equal-tempered tuning, and the drum synthesiser as
// a voice binds it (two envelopes, the noise filter, the instrument's scratch
// buses and wavetable bank). Figures are per frame at 44.1 kHz in 256-frame
// blocks, with notes started again as they end (or after 40 blocks), so the
// figures measure sounding notes.
#pragma once

#include <memory>
#include <vector>

#include "bench/sound/processors/processor_bench_support.h"
#include "framework/base/parts/part_engine.h"
#include "framework/engine/modulation/env_dad.h"
#include "framework/engine/tuning/note_freq_table.h"
#include "sound/processors/voice/filter_xm.h"
#include "sound/sources/drumsynth/drum_synth_sound_tables.h"
#include "sound/sources/drumsynth/gen_drum_synth.h"
#include "sound/sources/wavetables/wave_rom3m.h"

namespace drum_bench {

using processor_bench::kFrames;
using processor_bench::kRate;
// Blocks after which a note that still sounds is started again.
constexpr int kNoteBlocks = 40;

class QuietEngine : public PartEngine_i {
public:
    void notifyBlockMembers(int, int, Part_c*, int) override {}
    void patchRoutePart(Part_c*, int) override {}
};

// The engine's tuning table, equal-tempered.
class Tuning {
public:
    Tuning() { table.defineSingleSlotParameters(&set); }
    ParaSet_c* set = nullptr;
    NoteFreqTable_c table;
};

// What the instrument shares among its voices' drum synthesisers.
struct DrumSynthShared {
    DrumSynthShared() : bank(1) {
        bank.defineParameters(&bankSet, 1);
        bank.setSampleRate(kRate);
        bank.prepare(true);
    }
    QuietEngine engine;
    Tuning tuning;
    ParaSet_c* bankSet = nullptr;
    WaveROM3M_c bank;
    DrumSynthSoundTables sounds;
    processor_bench::OutputBus filterIn{"DS FilBuf", 1};
    processor_bench::OutputBus filterOut{"DS OutBuf", 1};
    std::vector<float> pitch = std::vector<float>(kFrames / 8, 0.0f);
    ParaSet_c* synthSet = nullptr;
    ParaSet_c* oscillatorSet = nullptr;
    ParaSet_c* noiseSet = nullptr;
    ParaSet_c* filterSet = nullptr;
};

// One voice's drum synthesiser with what the voice lends it.
struct DrumSynthVoice {
    DrumSynthVoice(DrumSynthShared& s, InBuffer2_c* out) {
        synth.bindVoice(&s.engine, &s.bank, &oscillator, &noise, &filter, &s.filterIn.bus,
                        &s.filterOut.bus, s.pitch.data(), &s.sounds);
        synth.defineParameters(&s.synthSet, 1);
        synth.attachSynth(&s.engine, &s.tuning.table);
        oscillator.defineParameters(&s.oscillatorSet, 1);
        noise.defineParameters(&s.noiseSet, 1);
        filter.defineParameters(&s.filterSet, 1);
        for (Part_c* p : std::initializer_list<Part_c*>{&oscillator, &noise, &filter, &synth}) {
            p->setSampleRate(kRate);
        }
        synth.setOutputBuses(out, nullptr);
        synth.adjustEnvelopeParameters(0);
        synth.parameterChanged(0, -1);
    }
    void start(int key) {
        const Note_c n(key, 100);
        synth.beginNote(0, n, false);
        oscillator.noteOn(0, n, false, false);
        noise.noteOn(0, n, false, false);
        filter.beginNote(0, n, false);
        synth.modulate();
    }

    EnvDAD_c oscillator;
    EnvDAD_c noise;
    FilterXM_c filter;
    GenDrumSynth_c synth;
    int blocks = 0;
};

}  // namespace drum_bench
