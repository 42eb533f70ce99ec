// Every synthesised drum voice over the ends of its parameter ranges, low and
// high sample rates (down to 1000 Hz) and the strongest pitch modulation
// either way: every block it renders is finite (or silent), and no note grows
// louder than the loudest its voice reaches there today, with 6 dB to spare.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drum_test_support.h"
#include "sound/sources/drums/hat_open1.h"
#include "sound/sources/drums/kick1.h"
#include "sound/sources/drums/plop.h"
#include "sound/sources/drums/ride1.h"
#include "sound/sources/drums/snare2.h"
#include "sound/sources/drums/zr_claps.h"
#include "sound/sources/drums/zr_cymbal.h"
#include "sound/sources/drums/zr_kick.h"
#include "sound/sources/drums/zr_snare.h"
#include "sound/sources/drums/zr_toms.h"

namespace {

constexpr float kRates[] = {1000.0f, 4000.0f, 8000.0f, 22050.0f, 44100.0f, 192000.0f};
constexpr float kPitches[] = {-1.0f, 1.0f};
constexpr int kFrames = 8192;
// Loud corners exist (claps near +53 dBFS, a cymbal's filter near the top of
// a low rate); each voice is held to twice (6 dB above) its own loudest.
constexpr float kMargin = 2.0f;

// Which parameters a case moves: all to one end, or one of them.
struct Extreme {
    int param;  // -1: all
    bool top;
};

std::vector<Extreme> extremesOf(int parameters) {
    std::vector<Extreme> cases = {{-1, false}, {-1, true}};
    for (int p = 0; p < parameters; ++p) {
        cases.push_back({p, false});
        cases.push_back({p, true});
    }
    return cases;
}

// loudest: the voice's highest peak over all these cases, as measured.
template <class Generator>
void expectFiniteAtExtremes(float loudest,
                            typename drum_test::Rig<Generator>::Binding bind = nullptr) {
    for (float rate : kRates) {
        for (float pitch : kPitches) {
            drum_test::Rig<Generator> probe(rate, bind);
            const int parameters = probe.set->getParameterCount();
            for (const Extreme& e : extremesOf(parameters)) {
                drum_test::Rig<Generator> rig(rate, bind);
                for (int p = 0; p < parameters; ++p) {
                    if (e.param >= 0 && p != e.param) continue;
                    const ParameterDescriptor* d = rig.set->getDescriptor(p);
                    rig.setValue(p, e.top ? d->max : d->min);
                }
                rig.pitchMod = pitch;
                rig.start(e.top ? 127 : 0, e.top ? 127 : 1);
                for (int done = 0; done < kFrames && !rig.finished; done += drum_test::kCapacity) {
                    const std::vector<float> x = rig.block(drum_test::kCapacity);
                    ASSERT_TRUE(drum_test::allFinite(x))
                        << "rate " << rate << " pitch " << pitch << " parameter " << e.param
                        << (e.top ? " at its top" : " at its bottom") << " frames " << done
                        << " peak " << drum_test::peakOf(x);
                    ASSERT_LT(drum_test::peakOf(x), loudest * kMargin)
                        << "rate " << rate << " pitch " << pitch << " parameter " << e.param
                        << (e.top ? " at its top" : " at its bottom") << " frames " << done
                        << " peak " << drum_test::peakOf(x);
                }
            }
        }
    }
}

void openHat(HatOpen1_c& g, const float* pitch) {
    g.setVariant(false, pitch);
}
void closedHat(HatOpen1_c& g, const float* pitch) {
    g.setVariant(true, pitch);
}

TEST(DrumExtremesTest, ZRKick) {
    expectFiniteAtExtremes<ZRKick_c>(4.92f);
}
TEST(DrumExtremesTest, Kick1) {
    expectFiniteAtExtremes<Kick1_c>(1.73f);
}
TEST(DrumExtremesTest, ZRSnare) {
    expectFiniteAtExtremes<ZRSnare_c>(5.77f);
}
TEST(DrumExtremesTest, Snare2) {
    expectFiniteAtExtremes<Snare2_c>(10.2f);
}
TEST(DrumExtremesTest, ZRToms) {
    expectFiniteAtExtremes<ZRToms_c>(37.0f);
}
TEST(DrumExtremesTest, ZRClaps) {
    expectFiniteAtExtremes<ZRClaps_c>(439.0f);
}
TEST(DrumExtremesTest, ZRCymbal) {
    expectFiniteAtExtremes<ZRCymbal_c>(105.0f);
}
TEST(DrumExtremesTest, OpenHat) {
    expectFiniteAtExtremes<HatOpen1_c>(16.2f, openHat);
}
TEST(DrumExtremesTest, ClosedHat) {
    expectFiniteAtExtremes<HatOpen1_c>(6.53f, closedHat);
}
TEST(DrumExtremesTest, Ride1) {
    expectFiniteAtExtremes<Ride1_c>(2.10f);
}

}  // namespace
