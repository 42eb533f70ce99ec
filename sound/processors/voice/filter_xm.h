// FilterXM_c: the resonant filter of the drum synthesiser's noise path, one per
// voice. Cascaded one-pole stages with a softly saturated resonance feedback;
// it runs from its parameters alone ("Type ", "Cutoff", "Resonance", which the
// drum synthesiser copies in) and adds the filtered input bus into its output
// bus. Every type it lists runs, so the noise of every filter type the drum
// synthesiser offers is heard.
#pragma once

#include <atomic>

#include "framework/engine/effects/variator_tone.h"
#include "sound/processors/part_id.h"
#include "sound/processors/voice/xm_filter_kernels.h"

class FilterXM_c : public VariatorTone_c {
public:
    static constexpr int32_t kPartId = partIdOf("VXM0");
    enum Param : int {
        kVersion,
        kOffOn,
        kType,
        kCutoff,
        kResonance,
        kCutKeyF,
        kSlope,
        kParameterCount,
    };
    static constexpr float kMinSampleRate = 22000.0f;

    FilterXM_c() = default;
    ~FilterXM_c() override = default;

    // Stores the arrays (used by renderStereo's panner) and refreshes; the drum
    // synthesiser binds none.
    void bindVoice(PartEngine_i* synth, const float* cutoffInput, const float* resonanceInput,
                   const float* gainInput, const float* panInput);

    void setSampleRate(float rate) override;
    void defineParameters(ParaSet_c** shared, int programs) override;
    int getPartId() const override { return kPartId; }
    // 0: the cutoff as a control value (1 + log2(f) / 10); 1: the resonance 0..1.
    float getModulationBase(int which) const override;
    void recalculate(int reason, int slot, int param) override;
    void beginNote(int slot, Note_c note, bool keepState) override;
    void validate() override;
    void processAudio(int frames) override;
    void renderStereo(int frames) override;

    // ---- state for tests ----
    float getCutoffRatio() const { return cutoffRatio_; }
    float getCutoffBase() const { return cutoffBase_; }
    float getResonance() const { return resonance_; }
    int getType() const { return type_.load(std::memory_order_relaxed); }
    float getSmoothing() const { return smoothing_; }
    float getSlope() const { return slope_; }
    float getGainState() const { return gainState_; }
    float getPanState() const { return panState_; }

private:
    float cutoffRatio_ = 1.0f;  // f: Cutoff / 22000 after key tracking, at most 1
    float cutoffBase_ = 1.0f;
    float resonance_ = 0.0f;
    std::atomic<int> type_{0};
    float smoothing_ = 0.2f;
    float slope_ = 1.0f;
    float gainState_ = 0.0f;
    float panState_ = 0.0f;
    xm_filter::Memory memory_;
    const float* cutoffInput_ = nullptr;
    const float* resonanceInput_ = nullptr;
    const float* gainInput_ = nullptr;
    const float* panInput_ = nullptr;
};
