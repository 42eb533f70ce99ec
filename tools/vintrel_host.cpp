// vintrel-host: loads a VST 2 plug-in library, drives it briefly like a host
// and prints what it saw; or plays the first-sound demo on it and writes the
// output to a WAV file; or plays a saved project's groove with the transport
// running and writes that; or shows its editor in a window of its own.
// Usage: vintrel-host <plug-in.so> [blocks]
//        vintrel-host <plug-in.so> --first-sound [output.wav]
//        vintrel-host <plug-in.so> --groove <output.wav> <project.fxb>
//        vintrel-host <plug-in.so> --editor [milliseconds]
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/editor_session.h"
#include "tools/first_sound_demo.h"
#include "tools/groove_demo.h"
#include "tools/plugin_probe.h"

namespace {

// Reads the ID most significant byte first, so 0x41424344 prints as "ABCD". Any byte outside
// printable ASCII shows as '?'.
std::string fourChars(int32_t id) {
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const char c = static_cast<char>((id >> shift) & 0xFF);
        text += (c >= 32 && c < 127) ? c : '?';
    }
    return text;
}

void printReport(const tools::PluginReport& r) {
    std::printf("uniqueID: '%s' (0x%08X)\n", fourChars(r.uniqueID).c_str(),
                static_cast<unsigned>(r.uniqueID));
    std::printf("programs: %d\nparams: %d\ninputs: %d\noutputs: %d\n", r.numPrograms, r.numParams,
                r.numInputs, r.numOutputs);
    // Bits 8, 4 and 5 are the VST 2 flags for an instrument, for processReplacing support and for
    // state saved as chunks.
    std::printf("flags: 0x%X (synth %s, replacing %s, program chunks %s)\n",
                static_cast<unsigned>(r.flags), (r.flags & (1 << 8)) ? "yes" : "no",
                (r.flags & (1 << 4)) ? "yes" : "no", (r.flags & (1 << 5)) ? "yes" : "no");
    std::printf("effect name: %s\nvendor: %s\nproduct: %s\n", r.effectName.c_str(),
                r.vendor.c_str(), r.product.c_str());
    std::printf("vendor version: %ld\ncategory: %ld\nvst version: %ld\n",
                static_cast<long>(r.vendorVersion), static_cast<long>(r.category),
                static_cast<long>(r.vstVersion));
    std::printf("midi channels: %ld in, %ld out\n", static_cast<long>(r.midiInputChannels),
                static_cast<long>(r.midiOutputChannels));
    for (const tools::CanDoAnswer& a : r.canDo) {
        std::printf("canDo \"%s\": %ld\n", a.query.c_str(), static_cast<long>(a.answer));
    }
    for (size_t pin = 0; pin < r.outputPins.size(); ++pin) {
        std::printf("output pin %zu: \"%s\" flags %d\n", pin, r.outputPins[pin].label.c_str(),
                    r.outputPins[pin].flags);
    }
    std::printf("blocks processed: %d\n", r.blocksProcessed);
    std::printf("outputs near-silent: %s\n", r.outputsNearSilent ? "yes" : "no");
}

// Converts an amplitude to dBFS, where 1.0 is 0 dB and 0.5 is about -6.0 dB. A level of zero or
// below prints as -999 instead of minus infinity.
double decibels(float level) {
    return level > 0.0f ? 20.0 * std::log10(level) : -999.0;
}

int playFirstSound(const char* plugin, const std::string& output) {
    const tools::FirstSoundReport r = tools::runFirstSoundDemo(plugin, output);
    if (!r.ok) {
        std::fprintf(stderr, "first sound failed: %s\n", r.error.c_str());
        return 1;
    }
    std::printf("plug-in: %s\n", plugin);
    // The channel is stored 0-based and printed 1-based.
    std::printf("pad 0 played %zu notes on key %d, channel %d, at %.0f Hz\n", r.notes.size(),
                tools::kPadZeroKey, tools::kKitChannel + 1, tools::kDemoSampleRate);
    for (size_t i = 0; i < r.notes.size(); ++i) {
        std::printf("note %zu: peak %.3f (%.1f dBFS), rms %.3f (%.1f dBFS)\n", i + 1,
                    r.notes[i].peak, decibels(r.notes[i].peak), r.notes[i].rms,
                    decibels(r.notes[i].rms));
    }
    std::printf("output: %s\n", output.c_str());
    std::printf("peak: %.3f (%.1f dBFS)\nrms: %.3f (%.1f dBFS)\n", r.whole.peak,
                decibels(r.whole.peak), r.whole.rms, decibels(r.whole.rms));
    return 0;
}

int playGroove(const char* plugin, const std::string& output, const std::string& project) {
    const tools::GrooveDemoReport r = tools::runGrooveDemo(plugin, project, output);
    if (!r.ok) {
        std::fprintf(stderr, "groove failed: %s\n", r.error.c_str());
        return 1;
    }
    std::printf("plug-in: %s\nproject: %s\n", plugin, project.c_str());
    std::printf("transport: standing, then %d bars at %.0f BPM from frame %lld, then standing\n",
                tools::kGrooveDemoBars, tools::kGrooveDemoTempo,
                static_cast<long long>(r.startFrame));
    std::printf("output: %s (%.1f s)\n", output.c_str(), r.seconds);
    std::printf("peak: %.3f (%.1f dBFS)\nrms: %.3f (%.1f dBFS)\n", r.whole.peak,
                decibels(r.whole.peak), r.whole.rms, decibels(r.whole.rms));
    return 0;
}

// Shows the editor for the given time (10 s by default); prints the window's
// size and X id once its first frame is shown, for screenshots.
int showEditor(const char* plugin, const char* milliseconds) {
    // A missing, non-numeric, zero or negative argument falls back to 10000 ms.
    const long asked = milliseconds ? std::atol(milliseconds) : 0;
    const uint32_t time = asked > 0 ? static_cast<uint32_t>(asked) : 10000;
    // The callback runs once the first frame is shown. Flushing makes the size and window id
    // appear while the editor is still open, even when stdout is piped.
    const tools::EditorRun r = tools::runEditor(plugin, time, [](const tools::EditorRun& shown) {
        std::printf("editor: %d x %d\nwindow: 0x%lx\n", shown.width, shown.height,
                    static_cast<unsigned long>(shown.window));
        std::fflush(stdout);
    });
    // The error is reported only when the editor never opened. Otherwise the run counts as a
    // success and the idle count is printed.
    if (!r.opened) {
        std::fprintf(stderr, "editor failed: %s\n", r.error.c_str());
        return 1;
    }
    std::printf("idle calls: %d\n", r.idles);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <plug-in.so> [blocks]\n", argv[0]);
        std::fprintf(stderr, "       %s <plug-in.so> --first-sound [output.wav]\n", argv[0]);
        std::fprintf(stderr, "       %s <plug-in.so> --groove <output.wav> <project.fxb>\n",
                     argv[0]);
        std::fprintf(stderr, "       %s <plug-in.so> --editor [milliseconds]\n", argv[0]);
        return 2;
    }
    // argv[2] is tested against the three mode flags in turn. Anything else, including a mistyped
    // flag, falls through to the probe and is read as a block count.
    if (argc > 2 && std::string(argv[2]) == "--groove") {
        // Groove mode needs both the output WAV and the project, so fewer than five arguments is a
        // usage error with status 2.
        if (argc < 5) {
            std::fprintf(stderr, "usage: %s <plug-in.so> --groove <output.wav> <project.fxb>\n",
                         argv[0]);
            return 2;
        }
        return playGroove(argv[1], argv[3], argv[4]);
    }
    if (argc > 2 && std::string(argv[2]) == "--editor") {
        return showEditor(argv[1], argc > 3 ? argv[3] : nullptr);
    }
    if (argc > 2 && std::string(argv[2]) == "--first-sound") {
        // Without a path, the WAV is written to this name in the current directory.
        return playFirstSound(argv[1], argc > 3 ? argv[3] : "vintrel-first-sound.wav");
    }
    tools::ProbeSettings settings;
    if (argc > 2) {
        // atoi gives 0 for text that is not a number, so non-numeric, zero or negative counts keep
        // the default block count.
        settings.blocks = std::atoi(argv[2]) > 0 ? std::atoi(argv[2]) : settings.blocks;
    }
    const tools::PluginReport report = tools::probePlugin(argv[1], settings);
    // Exit status is 1 when the library cannot be loaded or driven, and 2, as above, for a wrong
    // command line.
    if (!report.loaded) {
        std::fprintf(stderr, "cannot load %s: %s\n", argv[1], report.error.c_str());
        return 1;
    }
    std::printf("plug-in: %s\n", argv[1]);
    // The report is printed only after a successful load, so every field it reads comes from the
    // plug-in.
    printReport(report);
    return 0;
}
