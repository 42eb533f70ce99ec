// The insert and send forms of the effects. Insert slots and send units run an
// effect in place: its input and output bus are one bus, so an effect that
// added its output would double the dry signal. Two thin class templates adapt
// any effect to that use without touching its kernels:
//
//   InsertForm_c<Effect>  every value handed to mixSample (directly or through
//                         mixDryWet) is stored instead of added, so the bus ends
//                         up holding exactly the effect's output;
//   SendForm_c<Effect>    an insert form that also weights the dry part by
//                         1 - w, w being the effect's wet level after its last
//                         recalculation, so the send bus carries a crossfade
//                         between its input and the effect.
//
// Parameters, part id, kernels, tail and lifecycle stay the effect's own.
//
// An effect with forms offers outputForm(), which its block kernels read once
// per block (add or store, and the dry weight) so that their sample loops need
// no virtual call; the forms override it together with the per-sample
// primitives, so both ways of writing agree. A send form's effect also offers
// getWetLevel(), the wet gain its recalculation leaves.
#pragma once

#include <concepts>

#include "framework/engine/effects/variator_inst.h"

// How an effect's kernels hand on each output sample.
struct OutputForm {
    bool stores = false;    // store (insert and send forms) or add (the plain effect)
    float dryScale = 1.0f;  // the weight of the dry part (below 1 only in a send form)

    bool operator==(const OutputForm&) const = default;
};

template <class Effect>
concept FormableEffect = std::derived_from<Effect, VariatorInst_c> && requires(const Effect& e) {
    { e.outputForm() } -> std::same_as<OutputForm>;
};

template <class Effect>
concept SendableEffect = FormableEffect<Effect> && requires(const Effect& e) {
    { e.getWetLevel() } -> std::convertible_to<float>;
};

template <FormableEffect Effect>
class InsertForm_c : public Effect {
public:
    using Effect::Effect;

    float* mixSample(float** cursor, float x) override { return this->putSample(cursor, x); }
    OutputForm outputForm() const override { return {true, 1.0f}; }
};

template <SendableEffect Effect>
class SendForm_c : public InsertForm_c<Effect> {
public:
    using InsertForm_c<Effect>::InsertForm_c;

    // The effect's own recalculation, then the dry weight from its wet level,
    // also when the effect returned early (no row, not ready).
    void recalculate(int reason, int slot, int param) override {
        Effect::recalculate(reason, slot, param);
        dryScale_ = 1.0f - this->getWetLevel();
    }
    float* mixDryWet(float** cursor, float dry, float wet) override {
        return this->putDryWet(cursor, dry * dryScale_, wet);
    }
    OutputForm outputForm() const override { return {true, dryScale_}; }

    float getDryScale() const { return dryScale_; }

private:
    float dryScale_ = 0.0f;
};
