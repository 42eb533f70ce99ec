// The kit groove end to end: an in-process host with a scripted transport
// (tempo, ppq and the playing flag per block) drives an opened 8 + 8
// instrument through its dispatcher and process entries. Pads on 35, 38 and
// 42 hold short samples; "Filename" of the kit groove (id 5200) names a
// one-bar file of eighths. The onsets in the output show where its notes
// play; the whole render runs on a fresh host thread under the real-time check.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <thread>
#include <vector>

#include "framework/base/threads/audio_thread.h"
#include "instrument/vintrel.h"
#include "platform/os/scoped_test_env.h"
#include "platform/vst2/audio_effect.h"
#include "platform/vst2/plugin_entry.h"
#include "platform/vst2/vst_time_info.h"
#include "sound/sources/pool/pool_test_support.h"
#include "support/realtime_check.h"

namespace {

constexpr int kBlock = 256;
constexpr float kRate = 44100.0f;
constexpr int32_t kTimeFlags =
    vst2::kVstTempoValid | vst2::kVstPpqPosValid | vst2::kVstTimeSigValid;

// The transport the host reports; set between blocks on the host's audio thread.
vst2::VstTimeInfo gTime;

intptr_t transportHost(vst2::AEffect*, int32_t opcode, int32_t, intptr_t, void* ptr, float) {
    if (opcode == vst2::audioMasterVersion) return vst2::kVstVersion;
    if (opcode == vst2::audioMasterGetTime) return reinterpret_cast<intptr_t>(&gTime);
    if (opcode == vst2::audioMasterCanDo && ptr != nullptr &&
        std::strcmp(static_cast<const char*>(ptr), "supplyIdle") == 0) {
        return 1;
    }
    return 0;
}

// A Standard MIDI File of one bar of eighths (960 ticks per quarter), each
// 120 ticks long, on the keys 35, 42, 38, 42, ...
std::vector<char> eighthsFile() {
    std::vector<char> track;
    const int keys[] = {35, 42, 38, 42};
    for (int i = 0; i < 8; ++i) {
        // delta 0 (or 360 after the previous note-off), note-on; delta 120, note-off
        if (i == 0)
            track.push_back(0);
        else
            track.insert(track.end(), {char(0x82), char(0x68)});  // 360
        track.insert(track.end(), {char(0x90), char(keys[i % 4]), 100});
        track.insert(track.end(), {0x78, char(0x80), char(keys[i % 4]), 0});  // 120
    }
    track.insert(track.end(), {0, char(0xFF), 0x2F, 0});
    std::vector<char> file = {
        'M', 'T', 'h',        'd', 0,   0,   0,   6, 0, 0, 0,
        1,   3,   char(0xC0), 'M', 'T', 'r', 'k', 0, 0, 0, char(track.size())};
    file.insert(file.end(), track.begin(), track.end());
    return file;
}

class GrooveTransportTest : public ::testing::Test {
protected:
    void SetUp() override {
        gTime = {};
        gTime.sampleRate = kRate;
        gTime.timeSigNumerator = 4;
        gTime.timeSigDenominator = 4;
        effect = vst2::createPluginEffect(
            &transportHost, [](vst2::HostCallback h) -> std::unique_ptr<vst2::AudioEffect> {
                return createVintrel(h, 8, 8);
            });
        ASSERT_NE(effect, nullptr);
        dispatch(vst2::effOpen);
        dispatch(vst2::effSetSampleRate, 0, 0, nullptr, kRate);
        dispatch(vst2::effSetBlockSize, 0, kBlock);
        dispatch(vst2::effMainsChanged, 0, 1);
        instrument = dynamic_cast<Vintrel_c*>(vst2::AudioEffect::fromAeffect(effect));
        ASSERT_NE(instrument, nullptr);
        for (int pad : {0, 3, 7}) {
            const std::string path = files / ("pad" + std::to_string(pad) + ".wav");
            std::ofstream(path, std::ios::binary) << pool_fixtures::steadyWav(32, 12000);
            ASSERT_TRUE(instrument->samplePool().loadZoneSample(pad, 0, path.c_str()));
        }
        const std::vector<char> groove = eighthsFile();
        const std::string path = files / "eighths.mid";
        std::ofstream(path, std::ios::binary)
            .write(groove.data(), static_cast<long>(groove.size()));
        instrument->setStringParameter(5200, path.c_str());
        ASSERT_EQ(instrument->groovePlayer(0).draft().count, 16);
        outputs.assign(static_cast<size_t>(effect->numOutputs), std::vector<float>(kBlock));
        for (auto& o : outputs) pointers.push_back(o.data());
        onsets.reserve(1024);  // the test's own record allocates nothing on the host thread
    }
    void TearDown() override {
        if (effect != nullptr) {
            dispatch(vst2::effMainsChanged, 0, 0);
            dispatch(vst2::effClose);
        }
    }
    intptr_t dispatch(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
                      float opt = 0.0f) {
        return effect->dispatcher(effect, opcode, index, value, ptr, opt);
    }

    // Renders `blocks` blocks, the host playing or not, from the ppq given
    // (moving on with the tempo while playing); adds the onsets found.
    void render(int blocks, bool playing, double tempo, double ppq = 0.0) {
        gTime.tempo = tempo;
        for (int b = 0; b < blocks; ++b) {
            gTime.flags = kTimeFlags | (playing ? vst2::kVstTransportPlaying : 0);
            gTime.ppqPos = ppq;
            effect->processReplacing(effect, nullptr, pointers.data(), kBlock);
            for (int i = 0; i < kBlock; ++i) {
                float level = 0.0f;
                for (auto& o : outputs) level += std::fabs(o[i]);
                const bool sounding = level > 1e-4f;
                if (sounding && silentFor > 256) onsets.push_back(frame);
                silentFor = sounding ? 0 : silentFor + 1;
                ++frame;
            }
            if (playing) ppq += kBlock * tempo / (60.0 * kRate);
        }
    }
    // Runs the script on a fresh host thread under the real-time check.
    template <typename Script>
    void onHostThread(Script script) {
        RealtimeCheck check;
        std::thread audio([&] {
            AudioThreadScope hostAudioCallback;
            script();
        });
        audio.join();
        EXPECT_TRUE(check.clean()) << check.report();
    }

    vintrel::testing::SettingsSandbox sandbox;
    vintrel::testing::TempFolder files;
    vst2::AEffect* effect = nullptr;
    Vintrel_c* instrument = nullptr;
    std::vector<std::vector<float>> outputs;
    std::vector<float*> pointers;
    std::vector<long> onsets;
    long frame = 0;
    long silentFor = 1 << 20;
};

TEST_F(GrooveTransportTest, StartedOnABarLineTheEighthsFollowTheHostAndStopWithIt) {
    long start = 0;
    long stop = 0;
    onHostThread([&] {
        render(40, false, 120.0);
        start = frame;
        render(2 * 88200 / kBlock + 8, true, 120.0);
        stop = frame;
        render(200, false, 120.0);
    });
    ASSERT_GE(onsets.size(), 17u);
    EXPECT_LT(onsets[0], start + 8);
    EXPECT_GE(onsets[0], start);
    for (size_t i = 1; i < 17; ++i) EXPECT_EQ(onsets[i] - onsets[i - 1], 11025) << i;
    EXPECT_EQ(onsets[8], onsets[0] + 88200);
    EXPECT_EQ(onsets[16], onsets[0] + 2 * 88200);
    for (long at : onsets) EXPECT_LT(at, stop + 64);
}

TEST_F(GrooveTransportTest, At100BpmTheEighthsFallOnTheFloatBeat) {
    onHostThread([&] {
        render(8, false, 100.0);
        render(80000 / kBlock, true, 100.0);
    });
    ASSERT_GE(onsets.size(), 5u);
    const std::vector<long> after = {onsets[1] - onsets[0], onsets[2] - onsets[0],
                                     onsets[3] - onsets[0], onsets[4] - onsets[0]};
    EXPECT_EQ(after, (std::vector<long>{13229, 26459, 39690, 52919}));
}

// ppq 1.5 is a bar's 3/8: the eighth on tick 1440 sounds first, the bar's
// first eighth 55125 samples later.
TEST_F(GrooveTransportTest, StartedInsideTheBarTheEighthThereSoundsFirst) {
    long start = 0;
    onHostThread([&] {
        render(8, false, 120.0);
        start = frame;
        render(70000 / kBlock, true, 120.0, 1.5);
    });
    ASSERT_GE(onsets.size(), 6u);
    EXPECT_LT(onsets[0], start + 8);
    EXPECT_EQ(onsets[5] - onsets[0], 55125);
}

TEST_F(GrooveTransportTest, SilentWhileTheHostStandsStill) {
    onHostThread([&] { render(400, false, 120.0); });
    EXPECT_TRUE(onsets.empty());
}

}  // namespace
