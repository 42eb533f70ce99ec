// EQ3_c: the equaliser of every sound and send unit: a low shelf, two peaking
// bands and a high shelf in cascade, in double precision. Bands whose gain is
// too small to matter are left out, and the kernel written for the remaining
// combination runs; with no band active nothing is written at all. Sounds and
// send units own it in its insert form EQ3R_c, which stores its output over
// the bus it reads.
//
// Threads: processAudio runs on the audio thread under the busy flag.
// Recalculation rewrites the coefficients without a lock; the mode, which
// picks the kernel, is an atomic read again for each channel.
#pragma once

#include <atomic>

#include "framework/engine/effects/variator_inst.h"
#include "sound/processors/effects/effect_forms.h"
#include "sound/processors/effects/eq3_kernels.h"
#include "sound/processors/part_id.h"

class EQ3_c : public VariatorInst_c {
public:
    static constexpr int32_t kPartId = partIdOf("VEQ3");
    enum Param : int {
        kVersion,
        kFreq1,
        kGain1,
        kQ1,
        kFreq2,
        kGain2,
        kQ2,
        kFreqLo,
        kGainLo,
        kFreqHi,
        kGainHi,
        kParameterCount,
    };
    static constexpr float kMinSampleRate = 22000.0f;
    // A peaking band counts from this gain (dB), a shelf from this linear
    // distance from 1 (about 0.1 dB).
    static constexpr float kMinBandGainDb = 0.08f;
    static constexpr double kMinShelfGainChange = 0.0115;

    EQ3_c();
    ~EQ3_c() override = default;

    // On creating the set the part also takes program slot 0 as its row; then
    // the part refreshes.
    void defineParameters(ParaSet_c** shared, int programs) override;
    // Every state back to 0.
    void clearState() override;
    int getPartId() const override { return kPartId; }
    // Coefficients and mode from the current row; nothing while not ready or
    // without a row. A band left out keeps its earlier coefficients.
    void recalculate(int reason, int slot, int param) override;
    // Ready only above 22000 Hz and with a parameter set.
    void validate() override;
    // Mono or stereo content of the input bus through the mode's kernel into
    // the output bus; nothing for silent content or mode 0. Filter state that
    // is not finite at the end of the block is cleared.
    void processAudio(int frames) override;

    virtual OutputForm outputForm() const { return {}; }

    // ---- state for tests ----
    int getMode() const { return mode_.load(std::memory_order_relaxed); }
    const eq3::Coefficients& getCoefficients() const { return coefficients_; }
    const eq3::ChannelState& getChannelState(int channel) const { return states_[channel & 1]; }

private:
    eq3::Coefficients coefficients_;
    eq3::ChannelState states_[2];  // left (or mono), right
    std::atomic<int> mode_{0};
};

// The insert form: the equaliser's output replaces what the bus held.
class EQ3R_c : public InsertForm_c<EQ3_c> {
public:
    EQ3R_c() = default;
    ~EQ3R_c() override = default;
};
