// The groove demo: a project restored before the first resume, then the
// transport standing, playing whole bars and standing again.
#include "tools/groove_demo.h"

#include <vector>

#include "platform/os/regular_file.h"
#include "tools/host_session.h"

namespace tools {

namespace {

constexpr int32_t kBlock = 256;
// A whole bank with all its programs stays far below this.
constexpr size_t kMaxProjectBytes = 64u << 20;
// Half a second of a standing transport, then whole blocks.
constexpr int64_t kStartBlock = (static_cast<int64_t>(kDemoSampleRate) / 2 + kBlock - 1) / kBlock;
// What is heard after the stop: the last slice dies away.
constexpr double kTailSeconds = 1.0;

}  // namespace

GrooveDemoReport runGrooveDemo(const std::string& pluginPath, const std::string& projectPath,
                               const std::string& outputWav) {
    GrooveDemoReport report;
    std::string bytes;
    if (vintrel::os::readRegularFile(projectPath.c_str(), kMaxProjectBytes, bytes) !=
        vintrel::os::kFileRead) {
        report.error = "the project " + projectPath + " cannot be read";
        return report;
    }
    HostSession session;
    if (!session.start(pluginPath, kDemoSampleRate, kBlock,
                       std::vector<uint8_t>(bytes.begin(), bytes.end()))) {
        report.error = session.error();
        return report;
    }
    const double beats = kGrooveDemoBars * HostTransport::kBeatsPerBar;
    const double playFrames = beats * 60.0 / kGrooveDemoTempo * kDemoSampleRate;
    const int64_t stopBlock = kStartBlock + static_cast<int64_t>(playFrames) / kBlock;
    session.transport().setTempo(kGrooveDemoTempo);
    session.transport().startAt(kStartBlock, 0.0);
    session.transport().stopAt(stopBlock, beats);
    const auto frames = static_cast<int64_t>(stopBlock * kBlock + kTailSeconds * kDemoSampleRate);
    session.schedule({}, frames);
    while (session.renderBlock()) {
    }
    session.stop();
    report.whole = levelsOf(session.left(), session.right(), 0, frames);
    report.seconds = static_cast<double>(frames) / kDemoSampleRate;
    report.startFrame = kStartBlock * kBlock;
    if (!outputWav.empty() &&
        !writeStereoWav(outputWav, session.left(), session.right(), kDemoSampleRate)) {
        report.error = "the output could not be written to " + outputWav;
        return report;
    }
    report.ok = true;
    return report;
}

}  // namespace tools
