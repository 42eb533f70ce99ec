// Costs of the drum machine's sound voices and send units inside an opened
// instrument: nanoseconds per voice-frame for 1, 16 and 64 voices of one
// sampler pad (tone modules off, and with filter, crusher, distortion and
// hum) and of a synthesised kick, at 256- and 100-frame blocks; and the 21
// send units with every slot off and with every slot and equaliser on, per
// 256-frame block. Plain sample playback is also given as CPU microseconds
// per voice-second (the "us_per_voice_second" counter).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/base/params/parameter.h"
#include "framework/base/threads/audio_thread.h"
#include "framework/engine/buses/in_buffer2.h"
#include "instrument/settings/vintrel_glo_ins.h"
#include "instrument/sounds/vintrel_fx_send.h"
#include "instrument/vintrel.h"
#include "instrument/voices/vintrel_tone.h"
#include "platform/vst2/owned_effect.h"
#include "sound/sources/samples/sample_writers.h"

namespace {

using P = VintrelGloIns_c;
constexpr float kRate = 44100.0f;
constexpr int kKey = 35;

intptr_t quietHost(vst2::AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
    return opcode == vst2::audioMasterVersion ? vst2::kVstVersion : 0;
}

enum Setup { kPlain = 0, kModules = 1, kKick = 2 };

// One opened instrument for the whole run, its settings in a folder of its
// own, pad 0 holding a 20-second sine.
class Bench {
public:
    static Bench& get() {
        static Bench bench;
        return bench;
    }
    Vintrel_c& instrument() { return *instrument_; }

    void configure(Setup setup) {
        P& s = instrument_->soundSettings();
        s.setValue(0, P::kGeneratorType, setup == kKick ? 2 : 0);
        const bool modules = setup == kModules;
        s.setValue(0, P::kFilterOn, modules ? 1 : 0);
        s.setValue(0, P::kHumanOn, modules ? 1 : 0);
        VintrelTone_c& v = *instrument_->soundVoice(0);
        v.crusher().setValue(0, Crush_c::kResolution, modules ? 800 : Crush_c::kMaxResolution);
        v.distortion().setValue(0, DistSimp2_c::kIntense, modules ? 50 : 0);
        v.hum().setValue(0, PhaHum_c::kStrength, modules ? 60 : 0);
        // The sample's notes sustain: playback is measured, not note starts.
        EnvAHDSR_c& amp = v.ampEnvelope();
        amp.setValue(0, EnvAHDSR_c::kSTime, amp.getParameter(0, EnvAHDSR_c::kSTime)->getMax());
        amp.setValue(0, EnvAHDSR_c::kSLevel, amp.getParameter(0, EnvAHDSR_c::kSLevel)->getMax());
    }
    void start(int voices) {
        AudioThreadScope audioThread;
        for (int i = 0; i < voices; ++i) {
            instrument_->soundVoice(i)->startVoice(0, NoteC_c(kKey, 100, 0), false, false);
        }
    }
    // One block of every voice, as the instrument renders them; a voice that
    // ends starts again.
    void render(int voices, int frames) {
        instrument_->startInstrumentBuses(frames);
        for (int i = 0; i < voices; ++i) {
            instrument_->startVoiceBuses(frames);
            if (instrument_->soundVoice(i)->render(frames)) {
                instrument_->soundVoice(i)->startVoice(0, NoteC_c(kKey, 100, 0), false, false);
            }
        }
    }

private:
    Bench() {
        const std::string folder = std::filesystem::temp_directory_path() / "vintrel_voice_bench";
        std::filesystem::create_directories(folder);
        ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
        instrument_ = vst2::ownEffect(createVintrel(&quietHost, 8, 8));
        instrument_->open();
        instrument_->setSampleRate(kRate);
        instrument_->setBlockSize(256);
        std::vector<float> sine(static_cast<size_t>(20 * kRate));
        for (size_t i = 0; i < sine.size(); ++i) {
            sine[i] = 0.5f * static_cast<float>(std::sin(2.0 * M_PI * 220.0 * i / kRate));
        }
        const std::string path = folder + "/sine.wav";
        writeWav24(path.c_str(), {sine.data(), nullptr, static_cast<int>(sine.size()), 1, 44100});
        instrument_->samplePool().loadSampleIntoZone(0, 0, path.c_str());
        // Notes play pad 0's key, its zone's root: the sample at its own rate.
        instrument_->samplePool().setValue(0, 10, kKey);
    }
    vst2::OwnedEffect<Vintrel_c> instrument_;
};

void BM_Voices(benchmark::State& state) {
    const int voices = static_cast<int>(state.range(0));
    const int frames = static_cast<int>(state.range(1));
    const Setup setup = static_cast<Setup>(state.range(2));
    Bench& bench = Bench::get();
    bench.configure(setup);
    bench.start(voices);
    AudioThreadScope audioThread;
    for (auto _ : state) bench.render(voices, frames);
    const double voiceFrames = static_cast<double>(state.iterations()) * voices * frames;
    state.counters["ns_per_voice_frame"] = benchmark::Counter(
        voiceFrames * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["us_per_voice_second"] = benchmark::Counter(
        voiceFrames / kRate * 1e-6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void voiceArguments(benchmark::internal::Benchmark* b) {
    b->ArgNames({"voices", "frames", "setup"});
    for (int setup : {kPlain, kModules, kKick}) {
        for (int frames : {256, 100}) {
            for (int voices : {1, 16, 64}) b->Args({voices, frames, setup});
        }
    }
}
BENCHMARK(BM_Voices)->Apply(voiceArguments);

// The 21 send units over one 256-frame block of signal in every send bus.
void BM_SendUnits(benchmark::State& state) {
    const bool on = state.range(0) != 0;
    Vintrel_c& instrument = Bench::get().instrument();
    for (int n = 0; n < Vintrel_c::kSendUnitCount; ++n) {
        VintrelFxSend_c& unit = *instrument.sendUnit(n);
        for (int p : {int{VintrelFxSend_c::kEffectOn}, VintrelFxSend_c::kEffectOn + 2,
                      VintrelFxSend_c::kEffectOn + 4, int{VintrelFxSend_c::kEqOn}}) {
            unit.setValue(n, p, on ? 1 : 0);
        }
        instrument.fxParameterChanged(n, &unit, -1);
    }
    constexpr int kFrames = 256;
    std::vector<float> signal(kFrames);
    for (int i = 0; i < kFrames; ++i) signal[i] = 0.3f * std::sin(0.05f * i);
    AudioThreadScope audioThread;
    for (auto _ : state) {
        for (int n = 0; n < Vintrel_c::kSendUnitCount; ++n) {
            InBuffer2_c& bus = instrument.sendBus(n);
            bus.startBlock(kFrames);
            bus.writeStereo(signal.data(), signal.data(), kFrames);
            instrument.sendUnit(n)->processInserts(kFrames);
        }
    }
    state.counters["us_per_block"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 1e-6,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SendUnits)->ArgName("on")->Arg(0)->Arg(1);

}  // namespace
