// The first-sound demo: our host gives pad 0 of the instrument a sample it
// writes itself (half a second of a decaying sine), plays it on the pad's key
// at known times and velocities, and writes what output channels 0 and 1
// carried into a WAV file, with the peak and RMS level of each note.
//
// It runs with settings of its own (a private settings and data folder), so
// the user's stored key and velocity settings cannot change what it plays and
// nothing of the user's is written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/host_session.h"

namespace tools {

// A demo rate, and pad 0's key and channel in a fresh instrument.
constexpr float kDemoSampleRate = 44100.0f;
constexpr int kPadZeroKey = 35;
constexpr int kKitChannel = 0;
constexpr double kDemoSampleSeconds = 0.5;

// Half a second of a 220 Hz sine decaying to about 1 % of its start, mono.
std::vector<float> decayingSine(float sampleRate);
// Writes the frames as a mono 24-bit WAV; false when it cannot.
bool writeMonoWav(const std::string& path, const std::vector<float>& frames, float sampleRate);
bool writeStereoWav(const std::string& path, const std::vector<float>& left,
                    const std::vector<float>& right, float sampleRate);

// The demo's notes: pad 0's key on the kit's channel at 0.25, 0.85, 1.45 and
// 2.05 s with velocities 127, 100, 64, 127; 2.75 s rendered in all.
std::vector<HostNote> demoNotes(float sampleRate);
int64_t demoFrames(float sampleRate);

// Levels of one stretch of the stereo output.
struct Levels {
    float peak = 0.0f;
    float rms = 0.0f;
};
Levels levelsOf(const std::vector<float>& left, const std::vector<float>& right, int64_t first,
                int64_t end);

struct FirstSoundReport {
    bool ok = false;
    std::string error;
    Levels whole;
    std::vector<Levels> notes;  // from each note's start for the sample's length
    float peakBeforeFirstNote = 0.0f;
};

// Runs the demo on the plug-in library at pluginPath and writes the output to
// outputWav (nothing when it is empty).
FirstSoundReport runFirstSoundDemo(const std::string& pluginPath, const std::string& outputWav);

}  // namespace tools
