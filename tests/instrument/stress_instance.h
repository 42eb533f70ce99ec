// What the instrument's thread stress tests share: a host that gives its
// tempo (which a test may ramp) with its transport running and, as asked,
// supplies idle calls or leaves the engine to start its own timer; an opened
// 8 + 8 instance driven through its entries, with the host's output buffers,
// whose writers' writes can be made to meet its blocks; the notes the host
// sends, and the writes a controller and the host make.
#pragma once

#include <atomic>
#include <cmath>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "framework/base/threads/audio_thread.h"
#include "instrument/vintrel.h"
#include "platform/vst2/aeffect.h"
#include "platform/vst2/owned_effect.h"
#include "support/host_chunk.h"
#include "tests/instrument/block_meeting.h"

namespace stress_test {

constexpr int kStereo = 8;
constexpr int kMono = 8;
constexpr int kChannels = 2 * kStereo + kMono;

// The host's tempo, which the audio thread may ramp.
inline std::atomic<double> hostTempo{120.0};

// The transport the host reports: tempo valid and playing.
inline intptr_t reportTime(int32_t opcode) {
    if (opcode != vst2::audioMasterGetTime) return 0;
    // One record per calling thread, as a host keeps one per callback.
    thread_local vst2::VstTimeInfo info;
    info.sampleRate = 44100.0;
    info.tempo = hostTempo.load();
    info.flags = vst2::kVstTempoValid | vst2::kVstTransportPlaying;
    return reinterpret_cast<intptr_t>(&info);
}

// A host that supplies no idle calls: the engine's timer runs the idle path.
inline intptr_t timerHost(vst2::AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
    if (opcode == vst2::audioMasterVersion) return vst2::kVstVersion;
    return reportTime(opcode);
}

// A host that supplies idle calls (it answers every capability with yes):
// the idle path runs on its window thread, at the test's requests.
inline intptr_t idleHost(vst2::AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
    if (opcode == vst2::audioMasterVersion) return vst2::kVstVersion;
    if (opcode == vst2::audioMasterCanDo) return 1;
    return reportTime(opcode);
}

// The parameter-table id through which a controller reaches `owner`'s
// parameter `param`, or -1.
inline int tableId(Vintrel_c& plugin, const Part_c* owner, int param) {
    const std::vector<EPAS_c>& table = plugin.parameterTable();
    for (size_t id = 0; id < table.size(); ++id) {
        if (table[id].owner == owner && table[id].parameterId == param) return static_cast<int>(id);
    }
    return -1;
}

// A controller write on the audio thread, as the controller assignments make
// it while a block renders.
inline void writeAsController(Vintrel_c& plugin, Part_c* owner, int slot, int param, float value) {
    AudioThreadScope audioThread;
    plugin.setLinkedParameter(tableId(plugin, owner, param), owner, slot, param, value);
}

// A note-on (0x90) or note-off (0x80) of the host's event list.
inline vst2::VstMidiEvent midiEvent(int offset, int status, int key) {
    vst2::VstMidiEvent event{};
    event.type = vst2::kVstMidiType;
    event.byteSize = sizeof event;
    event.deltaFrames = offset;
    event.midiData[0] = static_cast<char>(status);
    event.midiData[1] = static_cast<char>(key);
    event.midiData[2] = 100;
    return event;
}

// The key struck at the start of the next block and released 200 frames on,
// sent through the plug-in's dispatcher as a host sends its events.
inline void strikeAndRelease(Vintrel_c& plugin, int key) {
    vst2::VstMidiEvent notes[2] = {midiEvent(0, 0x90, key), midiEvent(200, 0x80, key)};
    vst2::VstEvents events{};
    events.numEvents = 2;
    events.events[0] = reinterpret_cast<vst2::VstEvent*>(&notes[0]);
    events.events[1] = reinterpret_cast<vst2::VstEvent*>(&notes[1]);
    plugin.dispatcher(vst2::effProcessEvents, 0, 0, &events, 0.0f);
}

// The host's output buffers of one instance, for blocks of `frames`.
struct HostOutputs {
    explicit HostOutputs(int frames) : buffers(kChannels, std::vector<float>(frames)) {
        for (auto& b : buffers) pointers.push_back(b.data());
    }
    // Whether every sample of the last block rendered is finite.
    bool finite() const {
        for (const auto& channel : buffers) {
            for (float x : channel) {
                if (!std::isfinite(x)) return false;
            }
        }
        return true;
    }
    std::vector<std::vector<float>> buffers;
    std::vector<float*> pointers;
};

// The instrument with the meeting's points: where each block's render
// begins, and where a write's reactions, or an idle call's jobs, begin.
class MeetingVintrel : public Vintrel_c {
public:
    MeetingVintrel(vst2::HostCallback host, int stereo, int mono) : Vintrel_c(host, stereo, mono) {}
    void renderReadyBlock(float** outputs, int32_t frames) override {
        meeting.blockBegins();
        Vintrel_c::renderReadyBlock(outputs, frames);
    }
    void parameterChanged(int n, Part_c* owner, int p) override {
        meeting.reacting();
        Vintrel_c::parameterChanged(n, owner, p);
    }
    void fxParameterChanged(int unit, Part_c* changed, int p) override {
        meeting.reacting();
        Vintrel_c::fxParameterChanged(unit, changed, p);
    }
    void handleEvent(CmdRecord& record) override {
        meeting.reacting();
        Vintrel_c::handleEvent(record);
    }
    BlockMeeting meeting;
};

struct Instance {
    explicit Instance(vst2::HostCallback host = &timerHost, int frames = 256)
        : plugin(vst2::makeOwnedEffect<MeetingVintrel>(host, kStereo, kMono)) {
        request(vst2::effOpen);
        request(vst2::effSetSampleRate, 0, 0, nullptr, 44100.0f);
        request(vst2::effSetBlockSize, 0, frames);
        request(vst2::effMainsChanged, 0, 1);
    }
    intptr_t request(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
                     float opt = 0.0f) {
        return plugin->dispatcher(opcode, index, value, ptr, opt);
    }
    std::vector<uint8_t> chunk(bool programOnly) {
        return test_support::hostChunk(plugin->getAeffect(), programOnly);
    }
    intptr_t apply(std::vector<uint8_t>& chunk, bool programOnly) {
        return request(vst2::effSetChunk, programOnly ? 1 : 0, static_cast<intptr_t>(chunk.size()),
                       chunk.data());
    }
    // One host block through the plug-in record's render entry; whether
    // every sample of it is finite.
    bool render(HostOutputs& outputs, int frames) {
        vst2::AEffect* effect = plugin->getAeffect();
        effect->processReplacing(effect, nullptr, outputs.pointers.data(), frames);
        return outputs.finite();
    }
    // A writer's write, made to meet a block of the render.
    template <typename Write>
    void meetABlock(Write&& write) {
        plugin->meeting.meet(write);
    }
    // Closed before it is destroyed, as a host does.
    vst2::OwnedEffect<MeetingVintrel> plugin;
};

// Host blocks rendered on an audio thread beside the host's two writing
// threads: its automation thread (`automate`) and its window thread (`edit`,
// run on the calling thread), whose writes meet a block each
// (Instance::meetABlock). `beforeBlock(block)` sends what a block plays. The
// writers start once half of `minBlocks` have rendered, so they meet a
// sounding instance; from then on a block renders whenever a write waits for
// one, until both writers are done (and at least `minBlocks` have rendered).
// Blocks so come as the writes need them, however fast the machine renders:
// rendered freely, a fast machine would play hundreds of blocks per write,
// and the idle calls would have to catch up with all that those blocks ask
// of them. False when a sample was not finite.
template <typename BeforeBlock, typename Automate, typename Edit>
bool renderBesideWriters(Instance& instance, int frames, int minBlocks, BeforeBlock beforeBlock,
                         Automate automate, Edit edit) {
    std::atomic<int> writersDone{0};
    std::atomic<int> blocks{0};
    const BlockMeeting& meeting = instance.plugin->meeting;
    const auto writing = [&] { return writersDone.load() < 2; };
    bool finite = true;
    std::thread audio([&] {
        HostOutputs outputs(frames);
        for (int block = 0; block < minBlocks || writing(); ++block) {
            while (block >= minBlocks / 2 && writing() && !meeting.wanted()) {
                std::this_thread::sleep_for(BlockMeeting::kLookEvery);
            }
            beforeBlock(block);
            if (!instance.render(outputs, frames)) finite = false;
            blocks.fetch_add(1);
        }
    });
    while (blocks.load() < minBlocks / 2) std::this_thread::yield();
    std::thread automation([&] {
        automate();
        writersDone.fetch_add(1);
    });
    edit();
    writersDone.fetch_add(1);
    automation.join();
    audio.join();
    return finite;
}

}  // namespace stress_test
