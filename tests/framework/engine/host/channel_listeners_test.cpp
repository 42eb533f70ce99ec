// The rows of parts listening on each channel: they follow each part's
// channel setting at every refresh, and the engine routes a host's events,
// and a message routed on its own, to the parts listening when it routes.
#include "framework/engine/host/channel_listeners.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "framework/base/params/para_set.h"
#include "framework/engine/instruments/small_engine.h"
#include "platform/vst2/vst_events.h"

namespace {

using engine_test::SmallEngine;

constexpr int kParts = 70;  // more than one word of bits
constexpr int kChannelParameter = 1;

// A set of 70 slots whose parameter 1 is the channel setting (0..20).
class ChannelSettings {
public:
    ChannelSettings() : set_(1, kParts, 2) {
        Parameter_c* row = set_.getSlot(0);
        row[0].defineNumeric("Other", "", 0, 0, 127, 0, 0, 0);
        row[kChannelParameter].defineNumeric("Channel", "", 0, 0, 20, 0, 16, 0);
        set_.replicateFirstSlot();
    }
    void set(int part, int channel) { set_.setValue(part, kChannelParameter, channel); }
    const ParaSet_c* get() const { return &set_; }

private:
    ParaSet_c set_;
};

std::vector<int> listenersOf(const ChannelListeners& rows, int channel) {
    std::vector<int> parts;
    rows.forEachListener(channel, [&](int p) { parts.push_back(p); });
    return parts;
}

struct SettingCase {
    int setting;
    std::vector<int> channels;  // where part 65 listens
};

class ChannelSettingTest : public testing::TestWithParam<SettingCase> {};

TEST_P(ChannelSettingTest, APartListensWhereItsSettingSays) {
    ChannelSettings settings;
    for (int p = 0; p < kParts; ++p) settings.set(p, 20);
    settings.set(65, GetParam().setting);
    ChannelListeners rows(kParts);
    rows.refresh(settings.get(), kChannelParameter);
    for (int c = 0; c < ChannelListeners::kChannels; ++c) {
        const bool expected = std::find(GetParam().channels.begin(), GetParam().channels.end(),
                                        c) != GetParam().channels.end();
        EXPECT_EQ(listenersOf(rows, c), expected ? std::vector<int>{65} : std::vector<int>{}) << c;
        EXPECT_EQ(rows.listens(c, 65), expected) << c;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChannelSettingTest,
    testing::Values(SettingCase{0, {0}}, SettingCase{3, {3}}, SettingCase{15, {15}},
                    SettingCase{16, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
                    SettingCase{17, {}}, SettingCase{20, {}}));

TEST(ChannelListenersTest, ARefreshMovesOnlyThePartsWhoseSettingChanged) {
    ChannelSettings settings;
    ChannelListeners rows(kParts);
    for (int p = 0; p < kParts; ++p) settings.set(p, p % 16);
    settings.set(66, ChannelListeners::kAllChannels);
    rows.refresh(settings.get(), kChannelParameter);
    const std::vector<int> before{3, 19, 35, 51, 66, 67};
    EXPECT_EQ(listenersOf(rows, 3), before);
    settings.set(19, 5);
    settings.set(64, 3);
    settings.set(66, 17);
    // Until the next refresh the rows keep what they were made from.
    EXPECT_EQ(listenersOf(rows, 3), before);
    rows.refresh(settings.get(), kChannelParameter);
    EXPECT_EQ(listenersOf(rows, 3), (std::vector<int>{3, 35, 51, 64, 67}));
    EXPECT_EQ(listenersOf(rows, 5), (std::vector<int>{5, 19, 21, 37, 53, 69}));
    EXPECT_EQ(listenersOf(rows, 0), (std::vector<int>{0, 16, 32, 48}));
}

TEST(ChannelListenersTest, WithoutSettingsEveryPartListensOnChannelZero) {
    ChannelListeners rows(3);
    rows.refresh(nullptr, kChannelParameter);
    EXPECT_EQ(listenersOf(rows, 0), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(listenersOf(rows, 1), std::vector<int>{});
    EXPECT_FALSE(rows.listens(0, 3));
}

// One note-on on the channel through the host's event list.
void sendHostNote(SmallEngine& engine, int channel) {
    vst2::VstMidiEvent note{};
    note.type = vst2::kVstMidiType;
    note.byteSize = sizeof note;
    note.midiData[0] = static_cast<char>(0x90 + channel);
    note.midiData[1] = 60;
    note.midiData[2] = 100;
    vst2::VstEvents events{};
    events.numEvents = 1;
    events.events[0] = reinterpret_cast<vst2::VstEvent*>(&note);
    engine.processEvents(&events);
}

std::vector<int> queuedCounts(SmallEngine& engine) {
    std::vector<int> counts;
    for (int p = 0; p < engine.sizes().parts; ++p)
        counts.push_back(engine.part(p).queuedEventCount());
    return counts;
}

TEST(ChannelListenersTest, TheEngineRoutesToThePartsListeningWhenItRoutes) {
    SmallEngine engine;
    engine.open();
    engine.setPartSetting(1, SynGloIns_c::kChannel, 3);
    engine.setPartSetting(2, SynGloIns_c::kChannel, 5);
    engine.setPartSetting(3, SynGloIns_c::kChannel, 3);
    sendHostNote(engine, 3);
    EXPECT_EQ(queuedCounts(engine), (std::vector<int>{1, 1, 0, 1}));
    // A setting changed between two lists counts for the second.
    engine.setPartSetting(3, SynGloIns_c::kChannel, 5);
    sendHostNote(engine, 5);
    EXPECT_EQ(queuedCounts(engine), (std::vector<int>{2, 1, 1, 2}));
    // A message routed on its own reads the settings as they are.
    engine.setPartSetting(1, SynGloIns_c::kChannel, 5);
    const uint8_t note[3] = {0x95, 61, 100};
    engine.routeMidiMessage(0, note);
    EXPECT_EQ(queuedCounts(engine), (std::vector<int>{3, 2, 2, 3}));
}

}  // namespace
