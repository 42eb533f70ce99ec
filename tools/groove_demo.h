// The groove demo: our host restores a saved project (the start-up content's
// demo, the kit and the groove in loop slot 0) on a fresh instance, stands
// half a second, then plays its transport at 120 BPM for four bars from a bar
// line and stops, and writes what output channels 0 and 1 carried into a WAV
// file. The instance finds the project's samples in the installed content.
#pragma once

#include <cstdint>
#include <string>

#include "tools/first_sound_demo.h"

namespace tools {

constexpr double kGrooveDemoTempo = 120.0;
constexpr int kGrooveDemoBars = 4;

struct GrooveDemoReport {
    bool ok = false;
    std::string error;
    Levels whole;
    // Seconds rendered, and the frame where the transport starts.
    double seconds = 0.0;
    int64_t startFrame = 0;
};

// Runs the demo with the project file on the plug-in library and writes the
// output to outputWav (nothing when it is empty).
GrooveDemoReport runGrooveDemo(const std::string& pluginPath, const std::string& projectPath,
                               const std::string& outputWav);

}  // namespace tools
