// The slice walks only the parts that sound: a silent kit renders no part, a
// played pad renders alone until its voice and tail end and then leaves the
// list, and a send unit that received sound renders until its effect's tail
// has run out (a filter's: a tenth of a second, shorter than a control tick,
// which re-arms an in-place effect's tail when it splits the slice). The cost
// is counted in part slices, not measured in time.
#include "framework/engine/instruments/sounding_parts.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/base/params/parameter.h"
#include "opened_instrument.h"
#include "sound/processors/effects/glo_vol_pan.h"
#include "sound/sources/pool/pool_test_support.h"

namespace {

using graph_test::OpenedInstrument;

constexpr int kBlock = 256;
// Far beyond a 2000-frame sample and a filter's tail.
constexpr int kMaxBlocks = 2000;

class SoundingPartsTest : public OpenedInstrument {
protected:
    void loadPadSample(int pad) {
        const std::string path = files / "pad.wav";
        vintrel::testing::writeFileText(path,
                                        pool_fixtures::wavOf(std::vector<int16_t>(2000, 12000)));
        ASSERT_TRUE(instrument->samplePool().loadSampleIntoZone(pad, 0, path.c_str()));
    }
    // Part slices the next `blocks` host blocks rendered.
    uint64_t partSlicesOf(int blocks) {
        const uint64_t before = instrument->partSlicesRendered();
        for (int b = 0; b < blocks; ++b) renderBlock(kBlock);
        return instrument->partSlicesRendered() - before;
    }
    // Blocks rendered until `list` no longer holds `part`; kMaxBlocks + 1
    // when it never leaves.
    int blocksUntilLeft(const SoundingParts& list, int part) {
        for (int b = 1; b <= kMaxBlocks; ++b) {
            renderBlock(kBlock);
            if (!list.contains(part)) return b;
        }
        return kMaxBlocks + 1;
    }
    vintrel::testing::TempFolder files;
};

TEST(SoundingPartsList, WalksTheSoundingPartsInOrderOnce) {
    SoundingParts list;
    for (int part : {300, 3, 64, 3, 511, 512, -1}) list.join(part);
    list.leave(64);
    std::vector<int> walked;
    list.forEach(SoundingParts::kMaxParts, [&](int part) { walked.push_back(part); });
    EXPECT_EQ(walked, (std::vector<int>{3, 300, 511}));
    EXPECT_EQ(list.count(), 3);
    walked.clear();
    list.forEach(301, [&](int part) { walked.push_back(part); });
    EXPECT_EQ(walked, (std::vector<int>{3, 300}));
}

TEST_F(SoundingPartsTest, ASilentKitRendersNoPart) {
    open();
    renderBlock(kBlock);
    EXPECT_EQ(instrument->soundingSounds().count(), 0);
    EXPECT_EQ(instrument->soundingSends().count(), 0);
    EXPECT_EQ(partSlicesOf(20), 0u);
}

// Nothing sounds in a new instance: its first block walks no part at all,
// instead of rendering every sound and send unit once to find them silent.
TEST_F(SoundingPartsTest, AFreshInstanceRendersNoPartInItsFirstBlock) {
    openWithoutABlock();
    EXPECT_EQ(instrument->soundingSounds().count(), 0);
    EXPECT_EQ(instrument->soundingSends().count(), 0);
    EXPECT_EQ(partSlicesOf(1), 0u);
}

TEST_F(SoundingPartsTest, APlayedPadRendersAloneAndLeavesWhenItsVoiceEnds) {
    open();
    loadPadSample(0);
    noteOn(0, 35);
    EXPECT_TRUE(instrument->soundingSounds().contains(0));
    EXPECT_EQ(partSlicesOf(2), 2u);
    EXPECT_GT(outputs->peak(0, kBlock), 0.01f);
    EXPECT_LE(blocksUntilLeft(instrument->soundingSounds(), 0), kMaxBlocks);
    EXPECT_EQ(instrument->soundInstrument(0)->getVoiceCount(), 0);
    EXPECT_EQ(partSlicesOf(20), 0u);
    // A new note brings it back.
    noteOn(0, 35);
    EXPECT_EQ(partSlicesOf(1), 1u);
}

TEST_F(SoundingPartsTest, ASendUnitRendersUntilItsEffectTailEnds) {
    open();
    loadPadSample(0);
    sounds().setValue(0, VintrelGloIns_c::kSend1Route, 2);
    instrument->patchRouteProgram(0);
    GloVolPan_c& send = instrument->soundInstrument(0)->levelStage(1);
    send.setValue(0, GloVolPan_c::kLevel, send.getParameter(0, GloVolPan_c::kLevel)->getMax());
    VintrelFxSend_c& unit = *instrument->sendUnit(2);
    unit.setValue(2, VintrelFxSend_c::kEffectType, kEffectFilter);
    unit.setValue(2, VintrelFxSend_c::kEffectOn, 1);
    instrument->fxParameterChanged(2, &unit, VintrelFxSend_c::kEffectOn);
    ASSERT_TRUE(unit.slots().current(0)->isActive());
    renderBlock(kBlock);
    EXPECT_EQ(instrument->soundingSends().count(), 0);
    noteOn(0, 35);
    renderBlock(kBlock);
    EXPECT_TRUE(instrument->soundingSends().contains(2));
    EXPECT_EQ(instrument->soundingSends().count(), 1);
    ASSERT_LE(blocksUntilLeft(instrument->soundingSounds(), 0), kMaxBlocks);
    // The filter's tail outlasts the voice: the unit stays for it, then leaves.
    const VariatorInst_c& filter = *unit.slots().current(0);
    EXPECT_TRUE(filter.wasInputActive() || filter.getTailFrames() > 0);
    EXPECT_TRUE(instrument->soundingSends().contains(2));
    EXPECT_LE(blocksUntilLeft(instrument->soundingSends(), 2), kMaxBlocks);
    EXPECT_LE(filter.getTailFrames(), 0);
    EXPECT_EQ(partSlicesOf(20), 0u);
}

}  // namespace
