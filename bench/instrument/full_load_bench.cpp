// The instrument's heaviest ordinary load on one core: an opened 8 + 8
// instance, 16 pads each holding four sustained notes of a sampled sine (64
// voices), every pad with its filter and humanising on, its equaliser and
// three insert effects on and both sends up, and the 21 send units with
// every slot and equaliser on. Blocks of 256 frames through processReplacing
// for 20 s of audio. Reported: "x_real_time" (audio time over the thread's
// CPU time), the slowest block as a share of the block's duration
// ("worst_block_share") and the voices that sounded.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/base/params/parameter.h"
#include "instrument/settings/vintrel_glo_ins.h"
#include "instrument/sounds/effect_kinds.h"
#include "instrument/sounds/vintrel_fx_send.h"
#include "instrument/sounds/vintrel_inst.h"
#include "instrument/vintrel.h"
#include "instrument/voices/vintrel_tone.h"
#include "platform/vst2/owned_effect.h"
#include "sound/sources/samples/sample_writers.h"

namespace {

using P = VintrelGloIns_c;
constexpr float kRate = 44100.0f;
constexpr int kBlock = 256;
constexpr int kStereo = 8;
constexpr int kMono = 8;
constexpr int kPads = 16;
constexpr int kNotesPerPad = 4;
constexpr int kFirstKey = 35;
constexpr double kSeconds = 20.0;
// The insert effects of every pad: a filter, a compressor and a crusher.
constexpr int kInsertKinds[kEffectSlots] = {kEffectFilter, kEffectCompressor, kEffectCrusher};

intptr_t quietHost(vst2::AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
    return opcode == vst2::audioMasterVersion ? vst2::kVstVersion : 0;
}

double threadCpuSeconds() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

std::string privateFolder() {
    std::string folder = "/tmp/vintrel-full-load-bench-XXXXXX";
    if (::mkdtemp(folder.data()) == nullptr) return "/tmp";
    ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    ::setenv("VINTREL_MACHINE_SETTINGS", (folder + "/machine").c_str(), 1);
    ::unsetenv("VINTREL_REX_LIBRARY");
    return folder;
}

void setToMax(Part_c& part, int slot, int param) {
    part.setValue(slot, param, part.getParameter(slot, param)->getMax());
}

// Filter, humanising, equaliser, inserts and sends of one pad; its notes
// sustain on a 30-second sine.
void configurePad(Vintrel_c& instance, int pad, const char* sample) {
    instance.samplePool().loadSampleIntoZone(pad, 0, sample);
    P& s = instance.soundSettings();
    s.setValue(pad, P::kFilterOn, 1);
    s.setValue(pad, P::kHumanOn, 1);
    s.setValue(pad, P::kEqOn, 1);
    for (int slot = 0; slot < kEffectSlots; ++slot) {
        s.setValue(pad, P::kEffectType + 2 * slot, kInsertKinds[slot]);
        s.setValue(pad, P::kEffectOn + 2 * slot, 1);
    }
    instance.parameterChanged(pad, &s, -1);
    VintrelInst_c& sound = *instance.soundInstrument(pad);
    for (int stage = 1; stage < VintrelInst_c::kLevelStages; ++stage) {
        setToMax(sound.levelStage(stage), pad, GloVolPan_c::kLevel);
    }
    EnvAHDSR_c& amp = instance.soundVoice(0)->ampEnvelope();
    setToMax(amp, pad, EnvAHDSR_c::kSTime);
    setToMax(amp, pad, EnvAHDSR_c::kSLevel);
}

void configureSendUnits(Vintrel_c& instance) {
    for (int n = 0; n < Vintrel_c::kSendUnitCount; ++n) {
        VintrelFxSend_c& unit = *instance.sendUnit(n);
        for (int p : {int{VintrelFxSend_c::kEffectOn}, VintrelFxSend_c::kEffectOn + 2,
                      VintrelFxSend_c::kEffectOn + 4, int{VintrelFxSend_c::kEqOn}}) {
            unit.setValue(n, p, 1);
        }
        instance.fxParameterChanged(n, &unit, -1);
    }
}

// Four notes per pad at different velocities, in the first block.
void startNotes(Vintrel_c& instance) {
    std::vector<vst2::VstMidiEvent> notes;
    for (int pad = 0; pad < kPads; ++pad) {
        for (int k = 0; k < kNotesPerPad; ++k) {
            vst2::VstMidiEvent e;
            e.midiData[0] = static_cast<char>(0x90);
            e.midiData[1] = static_cast<char>(kFirstKey + pad);
            e.midiData[2] = static_cast<char>(60 + 20 * k);
            notes.push_back(e);
        }
    }
    std::vector<char> storage(sizeof(vst2::VstEvents) + notes.size() * sizeof(vst2::VstEvent*));
    auto* events = reinterpret_cast<vst2::VstEvents*>(storage.data());
    events->numEvents = static_cast<int32_t>(notes.size());
    for (size_t i = 0; i < notes.size(); ++i) {
        events->events[i] = reinterpret_cast<vst2::VstEvent*>(&notes[i]);
    }
    instance.processEvents(events);
}

int soundingVoices(Vintrel_c& instance) {
    int voices = 0;
    for (int pad = 0; pad < kPads; ++pad) voices += instance.soundInstrument(pad)->getVoiceCount();
    return voices;
}

void BM_SixtyFourVoicesWithInsertsAndSends(benchmark::State& state) {
    const std::string folder = privateFolder();
    std::vector<float> sine(static_cast<size_t>(30 * kRate));
    for (size_t i = 0; i < sine.size(); ++i) {
        sine[i] = 0.5f * static_cast<float>(std::sin(2.0 * M_PI * 220.0 * i / kRate));
    }
    const std::string sample = folder + "/sine.wav";
    writeWav24(sample.c_str(), {sine.data(), nullptr, static_cast<int>(sine.size()), 1, 44100});
    std::vector<std::vector<float>> channels(2 * kStereo + kMono, std::vector<float>(kBlock));
    std::vector<float*> outputs;
    for (auto& c : channels) outputs.push_back(c.data());
    const int blocks = static_cast<int>(kSeconds * kRate / kBlock);
    double worst = 0.0;
    double cpu = 0.0;
    int voices = 0;
    for (auto _ : state) {
        state.PauseTiming();
        vst2::OwnedEffect<Vintrel_c> instance =
            vst2::ownEffect(createVintrel(&quietHost, kStereo, kMono));
        instance->open();
        instance->setSampleRate(kRate);
        instance->setBlockSize(kBlock);
        instance->resume();
        for (int pad = 0; pad < kPads; ++pad) configurePad(*instance, pad, sample.c_str());
        configureSendUnits(*instance);
        instance->processReplacing(nullptr, outputs.data(), kBlock);
        startNotes(*instance);
        state.ResumeTiming();
        const double start = threadCpuSeconds();
        for (int b = 0; b < blocks; ++b) {
            const double before = threadCpuSeconds();
            instance->processReplacing(nullptr, outputs.data(), kBlock);
            worst = std::max(worst, threadCpuSeconds() - before);
            if (b == 4) voices = soundingVoices(*instance);
        }
        cpu += threadCpuSeconds() - start;
        benchmark::DoNotOptimize(outputs[0][0]);
    }
    const double audio = static_cast<double>(state.iterations()) * blocks * kBlock / kRate;
    state.counters["x_real_time"] = audio / cpu;
    state.counters["worst_block_share"] = worst / (kBlock / kRate);
    state.counters["voices"] = voices;
}
BENCHMARK(BM_SixtyFourVoicesWithInsertsAndSends)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
