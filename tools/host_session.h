// HostSession: our host playing the instrument the way a sequencer does. It
// loads a plug-in library, opens one instance through the dispatcher, gives
// pads samples through program or bank chunks, sends scheduled notes through
// processEvents at their frames and renders host blocks through
// processReplacing, recording output channels 0 and 1. Its transport tells
// the instance a tempo and where the song plays; a saved project (a bank
// chunk) can be restored before the instance's first resume or at any time.
//
// Threads: start, givePadSample, schedule, the transport's changes and stop on
// the host's main thread; renderBlock on its audio thread. renderBlock
// allocates nothing: the recording and the event lists are sized before.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/vst2/aeffect.h"
#include "platform/vst2/plugin_library.h"
#include "platform/vst2/vst_events.h"
#include "tools/host_transport.h"
#include "tools/pad_sample_chunk.h"
#include "tools/probe_host.h"

namespace tools {

// A note as a host schedules it: frames from the start, MIDI key, velocity
// 1..127, channel 0..15 and its length in frames.
struct HostNote {
    int64_t frame = 0;
    int key = 60;
    int velocity = 100;
    int channel = 0;
    int64_t length = 0;
};

class HostSession {
public:
    static constexpr int kMaxEventsPerBlock = 64;
    // The host's parameters come sound by sound, this many each.
    static constexpr int kParametersPerSound = 5600;

    HostSession() = default;
    ~HostSession();
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    // Loads the library and opens, sizes and resumes one instance; false with
    // error() set when the library or its instance is not there. A project
    // given is set as the instance's bank before it is resumed, as a host
    // restores a saved session; one refused ends the start.
    bool start(const std::string& pluginPath, float sampleRate, int32_t blockSize,
               const std::vector<uint8_t>& project = {});
    // The same with a plug-in linked into this program: its entry point.
    bool start(vst2::PluginEntry entry, float sampleRate, int32_t blockSize,
               const std::vector<uint8_t>& project = {});
    // The instance's whole bank, as a host saves it in a project; empty when
    // it gives none.
    std::vector<uint8_t> saveProject();
    // Sets a saved bank back through effSetChunk; false when refused.
    bool restoreProject(const std::vector<uint8_t>& project);
    // Tempo, starts and stops, in blocks counted from the schedule's start;
    // set before schedule, which rewinds it to its first change.
    HostTransport& transport() { return transport_; }
    // The current sound (pad 0 after open) plays the WAV at the path from
    // zone 0: a program chunk, or a bank chunk while the pad is still empty
    // (an empty pad's program is not stored).
    bool givePadSample(const std::string& wavPath);
    // Pad p plays wavPaths[p]: the instrument's bank with those pads'
    // programs replaced.
    bool givePadSamples(const std::vector<std::string>& wavPaths);
    // Pad p plays zones[p] (files and velocity ranges); pads with no zones
    // keep their programs.
    bool givePadZones(const std::vector<std::vector<PadZone>>& zones);
    // The host index of a sound's parameter of this name (the first sound's
    // index plus sound × kParametersPerSound), or -1.
    int soundParameterIndex(int sound, const char* name);
    // Whether the next schedule records channels 0 and 1 (on by default).
    void setRecording(bool on) { recording_ = on; }
    // The notes to play and room to record `frames` frames.
    void schedule(const std::vector<HostNote>& notes, int64_t frames);
    // One host block: the events due in it, then the render. False once the
    // scheduled frames are recorded.
    bool renderBlock();
    void stop();

    vst2::AEffect* effect() const { return effect_; }
    const std::string& error() const { return error_; }
    float sampleRate() const { return sampleRate_; }
    // How long the instance's open took.
    double openSeconds() const { return openSeconds_; }
    int64_t renderedFrames() const { return rendered_; }
    // What the instance asked of its host since start or clearHostRecord:
    // audioMasterAutomate calls, and the MIDI events it sent back (the
    // first ProbeHostState::kMidiKept of them as bytes).
    int32_t automateCalls() const { return hostState_.automatedCount.load(); }
    // Editor gestures begun on host parameters, from any thread.
    int32_t beganEdits() const { return hostState_.beganEdits.load(); }
    int32_t midiEventsSent() const { return hostState_.midiCount.load(std::memory_order_acquire); }
    std::vector<SentMidi> midiSent() const;
    void clearHostRecord() { hostState_.clearCounts(); }
    const std::vector<float>& left() const { return left_; }
    const std::vector<float>& right() const { return right_; }

private:
    // A host's event list: the record hosts hand over, with room for more
    // than its two declared places.
    struct EventList {
        int32_t numEvents = 0;
        intptr_t reserved = 0;
        vst2::VstEvent* events[kMaxEventsPerBlock] = {};
    };
    // A note-on or note-off at its frame.
    struct TimedMessage {
        int64_t frame;
        uint8_t bytes[3];
    };

    using BankEdit = std::function<std::vector<uint8_t>(const uint8_t* bank, int64_t size)>;
    // The instrument's bank, edited, set back through its chunk.
    bool giveBank(const BankEdit& edit);
    intptr_t dispatch(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
                      float opt = 0.0f);
    void sendDueEvents(int32_t frames);

    vst2::PluginLibrary library_;
    vst2::AEffect* effect_ = nullptr;
    ProbeHostState hostState_;
    HostTransport transport_;
    int64_t block_ = 0;
    std::string error_;
    float sampleRate_ = 44100.0f;
    int32_t blockSize_ = 256;
    std::vector<TimedMessage> messages_;
    size_t nextMessage_ = 0;
    vst2::VstMidiEvent midiEvents_[kMaxEventsPerBlock];
    EventList eventList_;
    std::vector<std::vector<float>> buffers_;
    std::vector<float*> outputs_;
    std::vector<float> left_;
    std::vector<float> right_;
    int64_t frames_ = 0;
    int64_t rendered_ = 0;
    bool recording_ = true;
    double openSeconds_ = 0.0;
    std::vector<uint8_t> chunk_;
};

}  // namespace tools
