// ScanFixture: a content root in a temporary folder with its four library
// folders, one instrument's engines and a "process" of its own (scan locks,
// scan state, the kinds' shared records), a scripted presenter and a trace
// sink. newProcess() starts afresh as a host loading the plug-in again would,
// after the old stores wrote their caches.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "framework/base/files/file_fixture.h"
#include "librarian/scan/content_scan.h"
#include "librarian/scan/scan_host_double.h"
#include "platform/os/recording_trace_sink.h"
#include "platform/os/scripted_presenter.h"

namespace librarian_testing {

using namespace Tool::Search;

struct ScanProcess {
    ScanProcess() = default;
    // Scan locks whose takes wait at most `lockWait` (tests shorten it).
    explicit ScanProcess(std::chrono::milliseconds lockWait)
        : contentScanLock(lockWait), midiScanLock(lockWait) {}
    Lock_c contentScanLock;
    Lock_c midiScanLock;
    LibraryScanState state;
    LibrarianKindGlobals kit, loop, midi, pad;
    LibraryScanShared shared() { return {contentScanLock, midiScanLock, state}; }
};

// One instrument's engines on a process's shared records.
struct ScanInstance {
    explicit ScanInstance(ScanProcess& process)
        : pad(kPadEngineLists, process.pad),
          loop(kLoopEngineLists, process.loop),
          kit(kKitEngineLists, process.kit),
          midi(kMidiEngineLists, process.midi) {}
    LibrarianEngines engines() { return {pad, loop, kit, midi}; }
    PadEngine pad;
    LoopEngine loop;
    KitEngine kit;
    MidiEngine midi;
};

class ScanFixture : public FileFixture {
protected:
    ScanFixture() { useRoot("content"); }

    // The four library folders below `name`, not made yet.
    void useRoot(const std::string& name) {
        const std::string base = at(name) + "/";
        host.folders = {(base + "KQ V Pads").c_str(), (base + "KQ V Loops").c_str(),
                        (base + "KQ V Kits").c_str(), (base + "KQ V MIDI").c_str()};
    }
    std::string padFolder() const { return host.folders.pads.c_str(); }
    std::string loopFolder() const { return host.folders.loops.c_str(); }
    std::string kitFolder() const { return host.folders.kits.c_str(); }
    std::string midiFolder() const { return host.folders.midi.c_str(); }

    // A library file with its name as content.
    static std::string addFile(const std::string& folder, const std::string& name) {
        std::filesystem::create_directories(folder);
        vintrel::testing::writeFileText(folder + "/" + name, name);
        return folder + "/" + name;
    }

    // Opens one instrument: its content scan.
    std::unique_ptr<ScanInstance> open() {
        auto instance = std::make_unique<ScanInstance>(*process);
        scanContent(host, instance->engines(), process->shared());
        return instance;
    }

    void newProcess() { process = std::make_unique<ScanProcess>(); }

    template <typename Engine>
    static std::vector<std::string> names(const Engine& engine) {
        std::vector<std::string> held;
        for (const auto& item : engine.items()) held.push_back(item->name);
        return held;
    }

    vintrel::testing::ScriptedPresenter presenter;
    vintrel::testing::RecordingTraceSink traces;
    ScanHostDouble host;
    std::unique_ptr<ScanProcess> process = std::make_unique<ScanProcess>();
};

}  // namespace librarian_testing
