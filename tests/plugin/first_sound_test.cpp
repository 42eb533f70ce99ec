// The first sound from a host: the built 8 + 8 plug-in, loaded by our host
// and driven through its dispatcher only, gets a sample for pad 0 through a
// program chunk, plays notes on the pad's key at known times and velocities,
// and renders them onto output channels 0 and 1 at the level the gains of the
// sound's path give, with nothing allocated or waited for on the audio thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <thread>
#include <vector>

#include "framework/base/threads/audio_thread.h"
#include "platform/os/scoped_test_env.h"
#include "platform/vst2/vst_records.h"
#include "plugin/plugin_call_watch.h"
#include "plugin/plugin_paths.h"
#include "support/realtime_check.h"
#include "tools/first_sound_demo.h"
#include "tools/host_session.h"

namespace {

using tools::kDemoSampleRate;

// The level a note at this velocity reaches, for a sample the load scales to
// peak 1: the pad's "Main Vol." at -3 dB, the voice's half gain, "DMVel"'s
// (velocity value + 1), the centred panner's 0.98995 and the level stage's
// 0.98995. The velocity value is the voice's bipolar one (-1 .. 1) through the
// "VelCurve" at 5 of 9, so the velocity term runs from 0 to 2.
double expectedGain(int velocity) {
    const double curve = 5.0 / 9.0;
    const double velocityCurved =
        curve * std::exp((velocity - 127) * 0.05) + (1.0 - curve) * velocity / 127.0;
    const double value = velocityCurved * 2.0 - 1.0;
    return std::pow(10.0, -3.0 / 20.0) * 0.5 * (value + 1.0) * 0.98995 * 0.98995;
}

double decibelsBetween(double a, double b) {
    return 20.0 * std::log10(a / b);
}

std::string keyName(vst2::AEffect* effect, int channel, int key) {
    vst2::MidiKeyName record;
    record.thisKeyNumber = key;
    effect->dispatcher(effect, vst2::effGetMidiKeyName, 0, channel, &record, 0.0f);
    return record.keyName;
}

TEST(FirstSoundTest, PadZeroSoundsFromAHostsNotes) {
    vintrel::testing::SettingsSandbox sandbox;
    const std::string sample = sandbox.folder / "decaying-sine.wav";
    const std::vector<float> sine = tools::decayingSine(kDemoSampleRate);
    ASSERT_TRUE(tools::writeMonoWav(sample, sine, kDemoSampleRate));

    tools::HostSession session;
    ASSERT_TRUE(session.start(plugin_test::pluginPath("s8m8"), kDemoSampleRate, 256))
        << session.error();
    EXPECT_EQ(keyName(session.effect(), tools::kKitChannel, tools::kPadZeroKey), "- - -");
    ASSERT_TRUE(session.givePadSample(sample)) << session.error();
    EXPECT_NE(keyName(session.effect(), tools::kKitChannel, tools::kPadZeroKey), "- - -");
    const std::vector<tools::HostNote> notes = tools::demoNotes(kDemoSampleRate);
    session.schedule(notes, tools::demoFrames(kDemoSampleRate));

    RealtimeCheck check;
    PluginCallWatch calls;
    std::thread audio([&] {
        AudioThreadScope hostAudioCallback;
        while (session.renderBlock()) {
        }
    });
    audio.join();
    EXPECT_TRUE(check.clean()) << check.report();
    EXPECT_TRUE(calls.clean()) << calls.report();
    session.stop();

    const std::vector<float>& left = session.left();
    const std::vector<float>& right = session.right();
    ASSERT_EQ(static_cast<int64_t>(left.size()), tools::demoFrames(kDemoSampleRate));
    EXPECT_LE(tools::levelsOf(left, right, 0, notes.front().frame).peak, 1e-6f);
    EXPECT_LE(tools::levelsOf(left, right, 0, static_cast<int64_t>(left.size())).peak, 1.0f);

    // The sample as the load scales it: peak 1.
    double peak = 0.0;
    double sum = 0.0;
    for (float x : sine) {
        peak = std::max(peak, static_cast<double>(std::fabs(x)));
        sum += static_cast<double>(x) * x;
    }
    const double sampleRms = std::sqrt(sum / sine.size()) / peak;
    // Each note reaches the level the path's gains give for its velocity,
    // within the humanising and the decay's sampling.
    for (size_t i = 0; i < notes.size(); ++i) {
        const tools::Levels l =
            tools::levelsOf(left, right, notes[i].frame, notes[i].frame + notes[i].length);
        const double gain = expectedGain(notes[i].velocity);
        EXPECT_NEAR(decibelsBetween(l.peak, gain), 0.0, 1.5) << "note " << i;
        EXPECT_NEAR(decibelsBetween(l.rms, gain * sampleRms), 0.0, 1.5) << "note " << i;
    }
    EXPECT_NEAR(expectedGain(127), 0.693, 0.001);
}

}  // namespace
