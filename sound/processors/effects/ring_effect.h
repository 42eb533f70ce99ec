// RingEffect_c: the base of the effects that own sample rings (the delay, the
// ping-pong delay, the flanger, the reverb). It holds their shared life: rings
// are taken at activation and at a sample-rate change while active, freed at
// deactivation, and every change happens with the audio thread held off
// (audio_hand_off.h): ready is cleared, a running block is waited for, the
// new rings are taken and swapped in, the old ones freed, the state cleared
// and the derived values recomputed before ready is raised again. Without
// memory the effect stays without rings and not ready; nothing throws.
#pragma once

#include <memory>

#include "framework/engine/effects/variator_inst.h"
#include "sound/processors/effects/feedback_guard.h"

class RingEffect_c : public VariatorInst_c {
public:
    ~RingEffect_c() override = default;

    // While active, rings for the new rate first (at any rate, or only above
    // the allocation minimum, as the effect sizes them), then the rate.
    void setSampleRate(float rate) override;
    // Above the allocation minimum, rings for the rate.
    void activate() override;
    // Not ready, waits for a running block, frees the rings.
    bool deactivate() override;
    // Ready exactly when the effect's own conditions hold.
    void validate() override;
    // Recalculates with the audio thread held off, then lets it in.
    void refresh() override;

protected:
    struct Sizing {
        float minAllocationRate = 11000.0f;
        // A rate change while active sizes rings at any rate.
        bool sizesAtAnyRate = true;
    };
    explicit RingEffect_c(Sizing sizing) : sizing_(sizing) {}

    // Rings for the rate swapped in for the old ones, which are freed, and the
    // state cleared; called with the audio thread held off. Without memory:
    // no rings (freeRings) and false.
    virtual bool takeRings(float rate) = 0;
    virtual void freeRings() = 0;
    // Rings, a parameter set, a rate: what the effect needs to be ready.
    virtual bool meetsReadyConditions() const = 0;
    // Where rings come from; a test puts a failing source in its place.
    virtual std::unique_ptr<float[]> takeBuffer(int n);
    // Derived destructors call it before their rings go.
    void holdAudioOff();
    // Called at the end of a block with the sum of what the block fed back
    // into the rings: a value that is not finite (not a number fed in, or an
    // overflow) makes the sum so, and would otherwise circulate for good. One
    // test per block; the state is then cleared, rings and all.
    void clearUnlessFinite(float fedBack) {
        feedback_guard::clearUnlessFinite(fedBack, [this] { clearFeedbackState(); });
    }
    // What such a fault clears: the rings, and whatever else the effect feeds back.
    virtual void clearFeedbackState() { clearState(); }

private:
    bool replaceRings(float rate);

    Sizing sizing_;
};
