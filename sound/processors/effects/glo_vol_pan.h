// GloVolPan_c: the output level stage of the sounds and send units. It reads
// one bus and adds it, scaled by "Level" times a level scale (the instrument's
// master, kit and loop volumes) and placed by an equal-power pan, into another
// bus: as a stereo pair, or folded to one channel when the target has one.
// It adds rather than replaces, so it has no insert or send form.
//
// Threads: processAudio runs on the audio thread under the busy flag;
// setLevelScale comes from the parameter callbacks and recomputes the gains
// without a lock, so the gains, the scale and the mute flag are atomics (a
// block takes the gains once, at its start).
#pragma once

#include <atomic>

#include "framework/engine/effects/variator_inst.h"
#include "sound/processors/part_id.h"

class GloVolPan_c : public VariatorInst_c {
public:
    static constexpr int32_t kPartId = partIdOf("VGV1");
    enum Param : int { kVersion, kLevel, kPan, kParameterCount };
    // Levels below this (about -80 dB) add nothing.
    static constexpr float kMuteLevel = 0.000098f;
    static constexpr float kTailSeconds = 0.001f;

    GloVolPan_c() = default;
    ~GloVolPan_c() override = default;

    // Stores the factor; a ready part recomputes its gains at once.
    void setLevelScale(float factor);

    // On creating the set the part also takes program slot 0 as its row.
    void defineParameters(ParaSet_c** shared, int programs) override;
    int getPartId() const override { return kPartId; }
    // Needs a parameter row, not the ready flag.
    void recalculate(int reason, int slot, int param) override;
    // Ready only with a parameter row, an input bus and an output bus.
    void validate() override;
    // Adds the input bus into the output bus when the input was written in
    // this block (however quietly) and the stage is not muted.
    void processAudio(int frames) override;
    float getTailSeconds() const override { return kTailSeconds; }

    // ---- state for tests ----
    float getLeftGain() const { return leftGain_.load(std::memory_order_relaxed); }
    float getRightGain() const { return rightGain_.load(std::memory_order_relaxed); }
    float getLevelScale() const { return levelScale_.load(std::memory_order_relaxed); }
    bool isMuted() const { return muted_.load(std::memory_order_relaxed); }

private:
    std::atomic<float> leftGain_{0.0f};
    std::atomic<float> rightGain_{0.0f};
    std::atomic<float> levelScale_{1.0f};
    std::atomic<bool> muted_{false};
};
