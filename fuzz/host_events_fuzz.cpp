// Hands the engine what a host hands it for each block, straight from the
// bytes: the time info its callback answers and an event list, on a small
// engine made once, so that thousands of inputs run a second; the host block
// target drives a fresh engine through whole sessions of such calls.
//
// The input's layout: fuzz/host_events_input.h.
//
// The bar position lies inside its bar, and the tempo the engine follows
// stays above 1 and finite. A list without MIDI events queues nothing; no part
// queues more events than the list holds, and the next block plays every
// queued event, whatever its offset. Each input starts from the same tempo,
// a stopped transport and silent voices, and leaves nothing queued.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "fuzz/host_block_stream.h"
#include "fuzz/host_events_input.h"

namespace {

using fuzzing::HostBlockEngine;

constexpr size_t kTimeBytes = fuzzing::HostEventsInput::kTimeBytes;
constexpr size_t kEventBytes = fuzzing::HostEventsInput::kEventBytes;
constexpr int kMaxEvents = 64;
constexpr int kBlockFrames = 64;
constexpr double kStartTempo = 120.0;

using fuzzing::check;

template <typename T>
T take(const uint8_t*& at) {
    T value;
    std::memcpy(&value, at, sizeof value);
    at += sizeof value;
    return value;
}

fuzzing::FuzzHost& host() {
    static fuzzing::FuzzHost answers;
    return answers;
}

// The host answers before the engine is made, and the engine's settings go
// to the run's own folder.
bool prepareHost() {
    fuzzing::keepSettingsPrivate();
    fuzzing::currentFuzzHost() = &host();
    return true;
}

// The engine, opened and resumed once; closed before it goes, as a host
// closes what it opened.
struct OpenedEngine {
    OpenedEngine() {
        engine.open();
        engine.resume();
    }
    ~OpenedEngine() { engine.close(); }
    bool prepared = prepareHost();
    HostBlockEngine engine;
};

HostBlockEngine& engine() {
    static OpenedEngine opened;
    return opened.engine;
}

void readTimeInfo(const uint8_t* data, size_t size) {
    fuzzing::FuzzHost& h = host();
    h.hasTime = size >= kTimeBytes;
    if (!h.hasTime) return;
    vst2::VstTimeInfo& t = h.time;
    t.flags = take<int32_t>(data);
    t.tempo = take<double>(data);
    t.ppqPos = take<double>(data);
    t.timeSigNumerator = take<int32_t>(data);
    t.timeSigDenominator = take<int32_t>(data);
}

void checkTime(HostBlockEngine& e) {
    int bar = -1;
    int position = -1;
    e.getBarPosition(&bar, &position);
    check(bar >= 0 && position >= 0 && position <= bar);
    e.pollHostTime();
    const double bpm = e.hostTempo().bpm();
    check(std::isfinite(bpm) && bpm > 1.0);
}

using EventList = fuzzing::HostEventList<kMaxEvents>;

// The events of the input as a host's list.
void readEvents(const uint8_t* at, size_t size, EventList& list) {
    const size_t count = std::min<size_t>(size / kEventBytes, kMaxEvents);
    for (size_t i = 0; i < count; ++i) {
        const int32_t delta = take<int32_t>(at);
        list.add(delta, at, at[3]);
        at += 4;
    }
}

int queuedEvents(HostBlockEngine& e, int part) {
    return e.part(part).queuedEventCount();
}

void checkEvents(HostBlockEngine& e, const uint8_t* data, size_t size) {
    const int parts = e.sizes().parts;
    std::vector<int> before(parts);
    for (int p = 0; p < parts; ++p) before[p] = queuedEvents(e, p);
    EventList list;
    readEvents(data, size, list);
    e.processEvents(list.list());
    for (int p = 0; p < parts; ++p) {
        const int added = queuedEvents(e, p) - before[p];
        check(added >= 0 && added <= list.midiCount());
    }
    // Every output channel the engine has, as a host connects them.
    static std::vector<float> samples(fuzzing::HostBlockStream::kChannels * kBlockFrames);
    float* outputs[fuzzing::HostBlockStream::kChannels];
    for (int c = 0; c < fuzzing::HostBlockStream::kChannels; ++c) {
        outputs[c] = samples.data() + c * kBlockFrames;
    }
    e.processReplacing(nullptr, outputs, kBlockFrames);
    for (int p = 0; p < parts; ++p) check(queuedEvents(e, p) == 0);
    check(e.countsAgreeWithTable());
}

// The transport stops, the voices fall silent and what the events posted to
// the idle path runs, so that the next input finds what this one found.
void settle(HostBlockEngine& e) {
    fuzzing::FuzzHost& h = host();
    h.hasTime = true;
    h.time = {};
    e.pollHostTime();
    e.idleTick();
    e.suspend();
    e.resume();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    HostBlockEngine& e = engine();
    e.setTempo(kStartTempo);
    readTimeInfo(data, size);
    checkTime(e);
    if (size > kTimeBytes) checkEvents(e, data + kTimeBytes, size - kTimeBytes);
    settle(e);
    return 0;
}
