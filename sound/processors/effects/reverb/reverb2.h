// Reverb2_c: the reverb of the insert slots and send units. A mono mix of the
// input passes a predelay line and feeds 16 damped feedback combs in
// parallel, 8 for each side; each side's sum then passes a chain of 2 to 6
// allpass diffusers. Line lengths are given at 44100 Hz and scaled to the
// rate; an optional slow sweep moves each comb's read position. The predelay
// can follow the host tempo and changes length without a click. Instruments
// own it as Reverb2R_c, send units as Reverb2S_c.
//
// Threads: processAudio on the audio thread under the busy flag. Rings are
// replaced only with the audio thread held off (audio_hand_off.h). A new
// predelay length is handed over as a number and applied by the audio thread
// at its next block start, since applying it rewrites the line.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "sound/processors/effects/effect_forms.h"
#include "sound/processors/effects/reverb/reverb_network.h"
#include "sound/processors/effects/ring_effect.h"
#include "sound/processors/part_id.h"

class Parameter_c;

class Reverb2_c : public RingEffect_c {
public:
    static constexpr int32_t kPartId = partIdOf("VR01");
    enum Param : int {
        kVersion,
        kOffOn,
        kWetOld,  // an earlier program's wet value, moved to kWet; -1 = none
        kRevTime,
        kDamping,
        kPredelay,
        kWet,
        kPredelayNote,  // 9 = off
        kModulation,
        kDiffusors,
        kModFreq,
        kParameterCount,
    };
    static constexpr float kMinAllocationRate = 11000.0f;
    static constexpr float kMinSampleRate = 22000.0f;
    static constexpr double kLongestPredelay = 0.125;

    Reverb2_c();
    ~Reverb2_c() override;

    // The same as clearState.
    void resume() override;
    void defineParameters(ParaSet_c** shared, int programs) override;
    // With all rings: every ring zeroed; damping states, sweeps and indices stay.
    void clearState() override;
    int getPartId() const override { return kPartId; }
    // An earlier program's "WetOld" becomes "Wet" × 10.
    void parameterChanged(int slot, int param) override;
    // The groups of the changed parameter; nothing without a row or while not ready.
    void recalculate(int reason, int slot, int param) override;
    void processAudio(int frames) override;
    // (predelay + "RevTime") × 1.4 seconds; 0 without a row.
    float getTailSeconds() const override;

    virtual OutputForm outputForm() const { return {}; }
    float getWetLevel() const { return wetGain; }

    // ---- state for owners and tests ----
    // A reverb never made ready shows the lines as they start.
    const reverb_network::Comb& getComb(int i) const { return lines().combs[i]; }
    const reverb_network::Allpass& getAllpass(int i) const { return lines().allpasses[i]; }
    const reverb_network::Predelay& getPredelay() const { return lines().predelay; }
    // The predelay length the last recalculation asked for (applied at the next block).
    int getPendingPredelay() const { return pendingPredelay.load(); }
    int getDiffusorCount() const { return diffusors; }
    float getInputGain() const { return inputGain; }
    bool isSweeping() const { return sweeping; }
    double predelaySecondsOf(const Parameter_c* row) const;

protected:
    // Every comb, allpass and the predelay sized for the rate, in one block.
    bool takeRings(float rate) override;
    void freeRings() override;
    // Above 22000 Hz, with a row and all rings.
    bool meetsReadyConditions() const override;
    // The rings and the combs' damping states.
    void clearFeedbackState() override;

private:
    bool hasRings() const { return storage != nullptr; }
    // Scratch of one chunk, on the stack of the block that runs the network:
    // hundreds of reverbs sit in the slots and few of them run.
    struct NetworkScratch {
        alignas(64) float input[reverb_network::kChunk];
        alignas(64) float sumL[reverb_network::kChunk];
        alignas(64) float sumR[reverb_network::kChunk];
    };
    // The network over a chunk of at most kChunk frames (inR null for mono
    // input): the scratch's sumL and sumR then hold the two sides' reverb.
    // Answers the sum of what entered the network and what left it (see
    // clearUnlessFinite).
    float runNetwork(const float* inL, const float* inR, int frames, NetworkScratch& scratch);

    // The lines' state: a sound holds a reverb in each of its slots whichever
    // kind is chosen, so the state is made by the first takeRings (off the
    // audio thread, with it held off) and then kept, so that a reverb switched
    // off and on again resumes with its indices and damping as they were.
    struct Lines {
        Lines();
        reverb_network::Comb combs[reverb_network::kCombs];
        reverb_network::Allpass allpasses[reverb_network::kAllpasses];
        reverb_network::Predelay predelay;
    };
    const Lines& lines() const;

    std::unique_ptr<Lines> lines_;
    // Every ring in one block: all 29 exist or none does.
    std::unique_ptr<float[]> storage;
    std::atomic<int> pendingPredelay{-1};
    float wetGain = 1.0f;
    float inputGain = 0.03f;
    int diffusors = 4;
    bool sweeping = false;
};

// The insert form: the output replaces the bus content.
class Reverb2R_c : public InsertForm_c<Reverb2_c> {};
// The send form: in place (stereo) the same as the insert form; with separate
// buses and mono input the dry part is weighted by 1 - 2 × "Wet".
class Reverb2S_c : public SendForm_c<Reverb2_c> {};
