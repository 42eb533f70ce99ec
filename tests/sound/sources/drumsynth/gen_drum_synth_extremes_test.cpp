// The drum synthesiser over the ends of its parameter ranges, at low and high
// sample rates (1000 Hz, where it is not ready, up to 192000 Hz) and with
// the voice's pitch at either end: every block is finite or silent.
#include <gtest/gtest.h>

#include <vector>

#include "sound/sources/drumsynth/drum_synth_rig.h"

namespace {

using drum_synth_test::SynthRig;

constexpr float kRates[] = {1000.0f, 8000.0f, 22050.0f, 44100.0f, 192000.0f};
constexpr float kPitches[] = {-1.0f, 1.0f};
constexpr int kBlocks = 3;

TEST(GenDrumSynthExtremesTest, EveryBlockIsFiniteOrSilent) {
    for (float rate : kRates) {
        SynthRig rig(rate);
        const int parameters = rig.synthSet->getParameterCount();
        for (float pitch : kPitches) {
            std::fill(rig.pitch.begin(), rig.pitch.end(), pitch);
            // -1: every parameter at the end; otherwise only that one.
            for (int moved = -1; moved < parameters; ++moved) {
                for (bool top : {false, true}) {
                    for (int p = 1; p < parameters; ++p) {
                        const ParameterDescriptor* d = rig.synthSet->getDescriptor(p);
                        const bool at = moved < 0 || p == moved;
                        rig.setValue(p, at ? (top ? d->max : d->min) : d->defaultValue);
                    }
                    rig.start(top ? 127 : 0, top ? 127 : 1);
                    for (int b = 0; b < kBlocks; ++b) {
                        const std::vector<float> x = rig.block(drum_test::kCapacity);
                        ASSERT_TRUE(drum_test::allFinite(x))
                            << "rate " << rate << " pitch " << pitch << " parameter " << moved
                            << (top ? " at its top" : " at its bottom") << " block " << b;
                        ASSERT_LT(drum_test::peakOf(x), 100.0f)
                            << "rate " << rate << " pitch " << pitch << " parameter " << moved
                            << (top ? " at its top" : " at its bottom") << " block " << b;
                    }
                }
            }
        }
    }
}

}  // namespace
