// What a host hears of a note or a slice in our host's recording of channels
// 0 and 1: near-silence before it, the frame its sound begins and how loud it
// gets; and the start-up content written by the project's own tool.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/host_session.h"

namespace plugin_test {

// Below this a frame counts as silence; the outputs' own floor is 1e-7.
constexpr float kNearSilence = 1e-3f;
// A sound has begun at the first frame above this.
constexpr float kOnsetLevel = 1e-2f;
// A note at velocity 100 reaches at least this (-26 dBFS) on each channel.
constexpr float kAudiblePeak = 0.05f;
// How far from its frame a sound may begin.
constexpr int64_t kOnsetTolerance = 8;

inline float peakOf(const std::vector<float>& channel, int64_t first, int64_t end) {
    float peak = 0.0f;
    end = std::min<int64_t>(end, static_cast<int64_t>(channel.size()));
    for (int64_t i = std::max<int64_t>(first, 0); i < end; ++i) {
        peak = std::max(peak, std::fabs(channel[static_cast<size_t>(i)]));
    }
    return peak;
}

// What channels 0 and 1 carried in one run of our host.
struct Take {
    std::vector<float> left;
    std::vector<float> right;
};

inline Take takeOf(const tools::HostSession& s) {
    return {s.left(), s.right()};
}

inline float stereoPeak(const Take& s, int64_t first, int64_t end) {
    return std::max(peakOf(s.left, first, end), peakOf(s.right, first, end));
}

// The first frame in [first, end) above the onset level on either channel, or -1.
inline int64_t onsetIn(const Take& s, int64_t first, int64_t end) {
    end = std::min<int64_t>(end, static_cast<int64_t>(s.left.size()));
    for (int64_t i = std::max<int64_t>(first, 0); i < end; ++i) {
        const auto at = static_cast<size_t>(i);
        if (std::fabs(s.left[at]) > kOnsetLevel || std::fabs(s.right[at]) > kOnsetLevel) {
            return i;
        }
    }
    return -1;
}

// What was heard of one expected sound.
struct HeardSound {
    int64_t onset = -1;     // where it began, -1 when it never did
    float before = 0.0f;    // the peak of the quiet stretch before it
    float peakLeft = 0.0f;  // its peaks on channels 0 and 1
    float peakRight = 0.0f;
};

// Listens around `frame`: `quiet` frames before it (ending where an early
// onset may begin) and `length` frames from it.
inline HeardSound listen(const Take& s, int64_t frame, int64_t quiet, int64_t length) {
    HeardSound heard;
    const int64_t searchFrom = frame - kOnsetTolerance;
    heard.before = stereoPeak(s, searchFrom - quiet, searchFrom);
    heard.onset = onsetIn(s, searchFrom, frame + length);
    heard.peakLeft = peakOf(s.left, frame, frame + length);
    heard.peakRight = peakOf(s.right, frame, frame + length);
    return heard;
}

// Writes the start-up content below root with the built vintrel-content
// (and the demo project when demo is not empty); true on its success.
inline bool runVintrelContent(const std::string& root, const std::string& demo = "") {
    const char* build = std::getenv("VINTREL_BUILD_DIR");
    const char* emulator = std::getenv("VINTREL_TEST_EMULATOR");
    std::string command =
        emulator != nullptr && *emulator != '\0' ? std::string(emulator) + " " : "";
    command += "'" + std::string(build != nullptr ? build : ".") + "/tools/vintrel-content' '" +
               root + "'";
    if (!demo.empty()) command += " --demo '" + demo + "'";
    return std::system((command + " >/dev/null").c_str()) == 0;
}

}  // namespace plugin_test
