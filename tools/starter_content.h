// The project's own start-up content, written with the instrument's own
// savers by an instance opened in this process: "Starter Kit.KQ_V_Kit" in the
// kits library (seventeen named, typed pads on their General MIDI keys, each a
// generator where one fits, else a sample of ours beside the kit), a one-bar
// groove at 120 BPM sliced at its eight hits in the loops library, and on
// request a demo project (the whole bank: that kit, the groove in loop slot 0).
//
// Samples are named relative to the content's cellar, so the content plays
// wherever it is installed. Every run writes the same bytes; a file already
// there with other bytes is never replaced (the run then fails and names it).
#pragma once

#include <string>
#include <vector>

namespace tools {

struct ContentReport {
    // Empty when everything was written or already there as it would be.
    std::string error;
    // Each file written or found as it would be written, in order.
    std::vector<std::string> files;
};

inline constexpr const char* kStarterKitName = "Starter Kit";
inline constexpr const char* kStarterKitFile = "KQ V Kits/Starter Kit.KQ_V_Kit";
inline constexpr const char* kSideStickFile = "KQ V Kits/Starter Side Stick.wav";
inline constexpr const char* kGrooveSampleFile = "KQ V Loops/Starter Groove.wav";
inline constexpr const char* kGrooveLoopFile = "KQ V Loops/Starter Groove.KQ_V_Loop";

// Writes the content below root (an absolute folder, made when missing) and,
// when demoPath is not empty, the demo project there.
ContentReport writeStarterContent(const std::string& root, const std::string& demoPath);

}  // namespace tools
