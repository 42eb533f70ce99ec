// FilterSV3_c: the resonant multimode filter of every drum voice ("Filter S").
// A state-variable filter of eight types whose cutoff and resonance follow the
// voice's control-rate arrays (envelope and LFO modulation); its output is
// added into the voice's output bus with a short gain ramp. Bound without a
// cutoff array it runs static kernels from its parameters alone.
//
// Threads: note starts and blocks run on the audio thread inside the voice;
// recalculate may also come from a parameter change elsewhere, so the type
// that picks a kernel is an atomic.
#pragma once

#include <atomic>

#include "framework/engine/effects/variator_tone.h"
#include "sound/processors/part_id.h"
#include "sound/processors/voice/sv_filter_kernels.h"

class FilterSV3_c : public VariatorTone_c {
public:
    static constexpr int32_t kPartId = partIdOf("VFS0");
    enum Param : int {
        kVersion,
        kOffOn,
        kType,
        kCutoff,
        kResonance,
        kRoutBal,
        kCutKeyF,
        kParameterCount,
    };
    // Ready only above this rate.
    static constexpr float kMinSampleRate = 22000.0f;

    FilterSV3_c() = default;
    ~FilterSV3_c() override = default;

    // Binds the voice's arrays (one value per 8 frames; cutoff and resonance as
    // control values 0..1, gain linear, pan -1..1); a null cutoff array makes a
    // static filter. Then validates and recalculates.
    void bindVoice(PartEngine_i* synth, const float* cutoffInput, const float* resonanceInput,
                   const float* gainInput, const float* panInput);

    void setSampleRate(float rate) override;
    void defineParameters(ParaSet_c** shared, int programs) override;
    int getPartId() const override { return kPartId; }
    // 0: the cutoff as a control value (1 + log2(v) / 8); 1: the resonance 0..1.
    float getModulationBase(int which) const override;
    void recalculate(int reason, int slot, int param) override;
    void beginNote(int slot, Note_c note, bool keepState) override;
    void validate() override;
    // Adds one block of the input bus, filtered, into the output bus.
    void processAudio(int frames) override;
    void renderStereo(int frames) override;

    // ---- state for the voice and tests ----
    float getCutoffRatio() const { return cutoffRatio_; }
    float getCutoffBase() const { return cutoffBase_; }
    float getResonance() const { return resonance_; }
    int getType() const { return type_.load(std::memory_order_relaxed); }
    float getSmoothing() const { return modulation_.smoothing; }
    float getCoefficient() const { return modulation_.coefficient; }
    float getDamping() const { return damping_; }
    float getGainState() const { return modulation_.gainState; }
    float getPanState() const { return panState_; }
    bool isModulated() const { return modulated_; }

private:
    void processStatic(int frames);
    void processModulatedMono(int frames);
    void processModulatedStereo(int frames);

    float cutoffRatio_ = 1.0f;  // v: Cutoff / 20000 after key tracking, at most 1
    float cutoffBase_ = 1.0f;
    float resonance_ = 0.0f;
    std::atomic<int> type_{0};
    float damping_ = 0.5f;
    float panState_ = 0.0f;
    sv_filter::Modulation modulation_;  // k, g and the gain state
    sv_filter::Channel memories_[2];
    bool modulated_ = false;
    bool fresh_ = false;
    const float* panInput_ = nullptr;
};
