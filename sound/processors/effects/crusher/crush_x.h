// CrushX_c: the bit crusher of the insert slots and send units. It quantises
// the signal to a number of bits (optionally with error-feedback dither and
// with the step following the signal's level), removes the quantiser's DC
// offset, holds or smooths the signal over several samples (a sample-rate
// divider averaging, stepping or sliding), filters the result with a 12 dB
// state-variable filter before or after the divider, and mixes it with the
// dry input. It stores its output, so its insert form CrushXR_c (in the send
// units) sounds the same as the plain class (in the insert slots).
//
// Threads: processAudio on the audio thread under the busy flag;
// recalculation rewrites the derived values without a lock.
#pragma once

#include <cstdint>

#include "framework/engine/effects/variator_inst.h"
#include "sound/processors/effects/crusher/crush_kernel.h"
#include "sound/processors/effects/effect_forms.h"
#include "sound/processors/part_id.h"

class CrushX_c : public VariatorInst_c {
public:
    static constexpr int32_t kPartId = partIdOf("VCX1");
    enum Param : int {
        kVersion,
        kOnOff,
        kResolution,
        kDither,
        kDivider,
        kDividerMode,
        kFilterType,
        kCutoff,
        kResonance,
        kFilterPostDivider,
        kAutoVolume,
        kWet,
        kParameterCount,
    };
    static constexpr float kMinSampleRate = 11000.0f;

    CrushX_c() = default;
    ~CrushX_c() override = default;

    // For a positive rate: the cutoff scale and the peak follower's decay.
    void setSampleRate(float rate) override;
    void defineParameters(ParaSet_c** shared, int programs) override;
    int getPartId() const override { return kPartId; }
    // The derived values of the current row; the quantiser only for all
    // parameters or "Resolution".
    void recalculate(int reason, int slot, int param) override;
    // Without keepState both channels' states start over.
    void beginNote(int slot, Note_c note, bool keepState) override;
    // Ready only above 11000 Hz.
    void validate() override;
    // Mono or stereo content through the channel kernel, in slices of the work
    // buffer; the output is stored. Nothing when the input was not written.
    // State that is not finite at the end of the block is cleared.
    void processAudio(int frames) override;

    virtual OutputForm outputForm() const { return {}; }

    // ---- state for tests ----
    const crush_kernel::Settings& getSettings() const { return settings; }
    const crush_kernel::ChannelState& getChannelState(int channel) const {
        return channels[channel & 1];
    }

private:
    void processChannel(const float* in, float* out, int frames, crush_kernel::ChannelState& state);
    // Both channels' states start over.
    void restartChannels();
    // Called at the end of a block: an infinity fed in would hold the level
    // follower's peak infinite for good, and a value that is not a number fed
    // in without "Auto Volume" the dither error, so then the peak and both
    // channels start over.
    void clearUnlessFinite();

    crush_kernel::Settings settings;
    crush_kernel::ChannelState channels[2];
    crush_kernel::SharedState shared;
};

// The insert form (the send units' crusher): the same output, since the plain
// class already stores.
class CrushXR_c : public InsertForm_c<CrushX_c> {};
