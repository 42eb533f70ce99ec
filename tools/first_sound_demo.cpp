// The first-sound demo: the sample, the notes, the levels, the run.
#include "tools/first_sound_demo.h"

#include <algorithm>
#include <cmath>

#include "sound/sources/samples/sample_writers.h"
#include "tools/private_settings.h"

namespace tools {

namespace {

constexpr double kSineHz = 220.0;
constexpr double kDecaySeconds = 0.11;  // e^(-0.5 / 0.11): about 1 % at the end
// Onsets are 0.6 s apart, longer than the 0.5 s sample, so each note's measured stretch ends
// before the next note begins; the last one ends at 2.05 + 0.5 = 2.55 s, inside the 2.75 s
// rendered.
constexpr double kNoteTimes[] = {0.25, 0.85, 1.45, 2.05};
// Paired by index with kNoteTimes, so the third note at 1.45 s plays at velocity 64.
constexpr int kNoteVelocities[] = {127, 100, 64, 127};
constexpr double kDemoSeconds = 2.75;

}  // namespace

std::vector<float> decayingSine(float sampleRate) {
    // The frame count is truncated: 0.5 s at 44100 Hz gives 22050 frames.
    const auto frames = static_cast<size_t>(kDemoSampleSeconds * sampleRate);
    std::vector<float> out(frames);
    for (size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        // The 0.8 start keeps the peak below full scale; at t = 0.11 s the envelope is 0.8 / e,
        // about 0.29.
        out[i] = static_cast<float>(0.8 * std::exp(-t / kDecaySeconds) *
                                    std::sin(2.0 * M_PI * kSineHz * t));
    }
    return out;
}

bool writeMonoWav(const std::string& path, const std::vector<float>& frames, float sampleRate) {
    SampleDataView view;
    view.left = frames.data();
    view.length = static_cast<int>(frames.size());
    view.channels = 1;
    view.sampleRate = static_cast<int32_t>(sampleRate);
    // Success means writeWav24 returned the full frame count; any other count gives false.
    return writeWav24(path.c_str(), view) == view.length;
}

bool writeStereoWav(const std::string& path, const std::vector<float>& left,
                    const std::vector<float>& right, float sampleRate) {
    SampleDataView view;
    view.left = left.data();
    view.right = right.data();
    // The shorter channel sets the length, so extra frames on the longer one are not written.
    view.length = static_cast<int>(std::min(left.size(), right.size()));
    view.channels = 2;
    view.sampleRate = static_cast<int32_t>(sampleRate);
    return writeWav24(path.c_str(), view) == view.length;
}

std::vector<HostNote> demoNotes(float sampleRate) {
    std::vector<HostNote> notes;
    for (size_t i = 0; i < std::size(kNoteTimes); ++i) {
        HostNote n;
        // Truncated to a whole frame: 0.85 s at 44100 Hz is frame 37485.
        n.frame = static_cast<int64_t>(kNoteTimes[i] * sampleRate);
        n.key = kPadZeroKey;
        n.velocity = kNoteVelocities[i];
        n.channel = kKitChannel;
        // Each note is held for exactly the sample's length, 22050 frames at 44100 Hz.
        n.length = static_cast<int64_t>(kDemoSampleSeconds * sampleRate);
        notes.push_back(n);
    }
    return notes;
}

int64_t demoFrames(float sampleRate) {
    return static_cast<int64_t>(kDemoSeconds * sampleRate);
}

Levels levelsOf(const std::vector<float>& left, const std::vector<float>& right, int64_t first,
                int64_t end) {
    Levels levels;
    // The end is clamped to the shorter channel so indexing stays in range; with the start clamped
    // to 0 below, a stretch with first at or past end counts nothing and reports 0.
    end = std::min<int64_t>(end, static_cast<int64_t>(std::min(left.size(), right.size())));
    double sum = 0.0;
    int64_t count = 0;
    for (int64_t i = std::max<int64_t>(first, 0); i < end; ++i) {
        // Both channels go into one pool, so the RMS is over twice the frame count: one frame of
        // 0.5 and -0.5 gives a peak and RMS of 0.5.
        for (float x : {left[i], right[i]}) {
            levels.peak = std::max(levels.peak, std::fabs(x));
            sum += static_cast<double>(x) * x;
            ++count;
        }
    }
    levels.rms = count > 0 ? static_cast<float>(std::sqrt(sum / count)) : 0.0f;
    return levels;
}

FirstSoundReport runFirstSoundDemo(const std::string& pluginPath, const std::string& outputWav) {
    FirstSoundReport report;
    PrivateSettings settings;
    if (settings.folder().empty()) {
        report.error = "no private settings folder could be made";
        return report;
    }
    const std::string sample = settings.folder() + "/decaying-sine.wav";
    if (!writeMonoWav(sample, decayingSine(kDemoSampleRate), kDemoSampleRate)) {
        report.error = "the demo's sample could not be written";
        return report;
    }
    HostSession session;
    const std::vector<HostNote> notes = demoNotes(kDemoSampleRate);
    // Either failure reports the session's own error text.
    if (!session.start(pluginPath, kDemoSampleRate, 256) || !session.givePadSample(sample)) {
        report.error = session.error();
        return report;
    }
    session.schedule(notes, demoFrames(kDemoSampleRate));
    // Each call renders one block; it returns false once all demoFrames are recorded.
    while (session.renderBlock()) {
    }
    // stop leaves left_ and right_ as they are, so the recording can still be read after it.
    session.stop();
    const std::vector<float>& left = session.left();
    const std::vector<float>& right = session.right();
    report.whole = levelsOf(left, right, 0, demoFrames(kDemoSampleRate));
    // Frames 0 to 11025 come before the first note at 44100 Hz, so any level here did not come
    // from a note.
    report.peakBeforeFirstNote = levelsOf(left, right, 0, notes.front().frame).peak;
    for (const HostNote& n : notes)
        report.notes.push_back(levelsOf(left, right, n.frame, n.frame + n.length));
    // The levels are already filled in when this write fails, but ok stays false.
    if (!outputWav.empty() && !writeStereoWav(outputWav, left, right, kDemoSampleRate)) {
        report.error = "the output could not be written to " + outputWav;
        return report;
    }
    report.ok = true;
    return report;
}

}  // namespace tools
